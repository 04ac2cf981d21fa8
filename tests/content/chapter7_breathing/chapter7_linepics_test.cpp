// The line pictures of the respiratory chapter, from their sources: where they
// stand beside the text, the lobes of each lung, and the parts in their colours.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/line_pictures.h"
#include "tools/linepic/run_encoder.h"
#include "tools/linepic/source_image.h"

namespace {

using namespace tools::linepic;
using testing_support::DrawnInSource;

// The pieces of lung (green, with the amber bronchi in it) in a box that hold
// at least `least` pixels, joined side to side (so that a fissure one pixel
// wide parts them).
int LargePieces(const ClassImage& img, int x1, int y1, int x2, int y2, int least) {
  auto lung = [&img](int x, int y) {
    const PixelClass c = img.at(x, y);
    return c == PixelClass::kColour10 || c == PixelClass::kColour226;
  };
  std::vector<bool> seen(static_cast<std::size_t>(img.width * img.height), false);
  auto inside = [&](int x, int y) {
    return x >= x1 && x <= x2 && y >= y1 && y <= y2 && x < img.width && y < img.height;
  };
  int pieces = 0;
  for (int y = y1; y <= y2; ++y) {
    for (int x = x1; x <= x2; ++x) {
      if (!inside(x, y) || seen[static_cast<std::size_t>(y * img.width + x)] || !lung(x, y)) continue;
      int size = 0;
      std::vector<std::pair<int, int>> todo{{x, y}};
      seen[static_cast<std::size_t>(y * img.width + x)] = true;
      while (!todo.empty()) {
        const auto [px, py] = todo.back();
        todo.pop_back();
        ++size;
        for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
          const int nx = px + dx, ny = py + dy;
          if (!inside(nx, ny)) continue;
          const std::size_t i = static_cast<std::size_t>(ny * img.width + nx);
          if (seen[i] || !lung(nx, ny)) continue;
          seen[i] = true;
          todo.push_back({nx, ny});
        }
      }
      pieces += size >= least;
    }
  }
  return pieces;
}

TEST(ChapterSevenLinePictures, LungsStandLeftOfThePanelWithTheirLobes) {
  const ClassImage img = testing_support::LinePictureSource("5");
  // The panel covers the screen from x 152 (source column 151), the prompt row 192.
  EXPECT_EQ(DrawnInSource(img, 151, 0, img.width - 1, img.height - 1), 0);
  EXPECT_EQ(DrawnInSource(img, 0, 190, img.width - 1, img.height - 1), 0);
  EXPECT_EQ(EncodeRunPicture(img, "5").error, "");
  // The right lung (on the left) has three lobes, the left lung two: the
  // fissures cross each lung from edge to edge.
  EXPECT_EQ(LargePieces(img, 0, 20, 68, 168, 150), 3);
  EXPECT_EQ(LargePieces(img, 82, 20, 149, 168, 150), 2);
}

TEST(ChapterSevenLinePictures, PartsStandInTheirColours) {
  constexpr PixelClass kGreen = PixelClass::kColour10, kAmber = PixelClass::kColour226, kRed = PixelClass::kColour164;
  const std::vector<testing_support::LinePicturePart> cases = {
      {"5", "heart in the notch of the left lung", 86, 100, 100, 140, kRed, 200, -1},
      {"5", "no lung over the heart's notch", 86, 114, 96, 130, kGreen, 0, 0},
      {"5", "windpipe", 69, 2, 80, 56, kAmber, 300, -1},
      {"5", "bronchi in the right lung", 50, 60, 64, 124, kAmber, 60, -1},
      {"5", "names of the lungs", 0, 170, 149, 177, kAmber, 100, -1},
      // The breathing chests: the ribs pass behind the lungs, not across them.
      {"11", "no rib across the left lung breathing out", 28, 82, 36, 98, kAmber, 0, 0},
      {"12", "no rib across the left lung breathing in", 22, 90, 32, 110, kAmber, 0, 0},
      {"12", "the left lung there", 22, 90, 32, 110, kGreen, 150, -1},
      // The air sacs filled, not rings; the gases labelled in their arrows' colours.
      {"13", "air sacs filled", 58, 48, 66, 56, kGreen, 40, -1},
      {"13", "oxygen labelled", 0, 121, 38, 128, kAmber, 20, -1},
      {"13", "carbon dioxide labelled", 0, 139, 60, 146, kGreen, 40, -1},
  };
  testing_support::ExpectPartsDrawn(cases);
}

}  // namespace
