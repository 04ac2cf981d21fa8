// The pictures of the senses-and-skin chapter, compiled from their drawings:
// where the quiz shows them, and the parts their pages name.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "tools/picc/compile.h"
#include "tools/picc/image.h"
#include "tools/picc/manifest.h"
#include "tools/picc/tests/shipped_pictures.h"

namespace {

using tools::testing::Shipped;
const Shipped& Pictures() { return tools::testing::ShippedPictures(); }

TEST(ChapterFourPictures, QuizPicturesStandLeftOfTheAnswers) {
  // The quiz shows them at (1, 41) and writes its answers from x 175 (its
  // rows past 199 are cut).
  for (const char* name : {"pic11.pvi", "pic7.pvi", "or.pvi"}) {
    EXPECT_LE(1 + Pictures().Of(name).image.width, 175) << name;
  }
}

TEST(ChapterFourPictures, QuizCutsThemInAnEmptyBand) {
  // At (1, 41) the quiz shows rows 0 to 158; what a taller picture holds below
  // must start after a black band, so that no part is cut in two.
  for (const char* name : {"pic11.pvi", "pic7.pvi", "or.pvi"}) {
    const tools::IndexedImage& img = Pictures().Of(name).image;
    if (img.height <= 159) continue;
    for (int y = 156; y <= 161 && y < img.height; ++y) {
      for (int x = 0; x < img.width; ++x) {
        EXPECT_EQ(img.pixels[static_cast<std::size_t>(y) * img.width + x], 0) << name << " at " << x << "," << y;
      }
    }
  }
}

// Share of the pixels in a box (picture coordinates, corners included) shown
// near a colour (8-bit components).
double ShareNear(const tools::Compiled& p, int x1, int y1, int x2, int y2, int r, int g, int b) {
  int near = 0;
  int all = 0;
  for (int y = y1; y <= y2; ++y) {
    for (int x = x1; x <= x2; ++x) {
      ++all;
      const std::uint8_t i = p.image.pixels[static_cast<std::size_t>(y) * p.image.width + x];
      const int dr = tools::Dac8(p.palette[i * 3u]) - r;
      const int dg = tools::Dac8(p.palette[i * 3u + 1]) - g;
      const int db = tools::Dac8(p.palette[i * 3u + 2]) - b;
      near += std::sqrt(double(dr * dr + dg * dg + db * db)) < 60;
    }
  }
  return all ? double(near) / all : 0;
}

TEST(ChapterFourPictures, PartsTheirPagesNameAreWhereTheyAre) {
  struct Case {
    const char* picture;
    const char* part;
    int x1, y1, x2, y2;
    int r, g, b;
    double least;
  };
  const std::vector<Case> cases = {
      // The eye cut through: the lens behind the pupil, the clear jelly behind
      // it, the retina lining the back, the nerve leaving at the lower right.
      {"pic11.pvi", "lens", 50, 74, 58, 90, 255, 255, 125, 0.8},
      {"pic11.pvi", "vitreous body", 80, 50, 110, 70, 125, 190, 255, 0.8},
      {"pic11.pvi", "retina", 100, 34, 104, 35, 239, 117, 117, 0.5},
      {"pic11.pvi", "optic nerve", 143, 129, 147, 134, 255, 223, 125, 0.4},
      {"pic11.pvi", "pupil: the gap between the iris plates", 43, 75, 45, 78, 125, 255, 255, 0.6},
      // The eye from the front: the iris round the black pupil.
      {"pic10.pvi", "pupil", 76, 46, 80, 50, 0, 0, 0, 0.9},
      {"pic10.pvi", "iris", 64, 40, 68, 44, 0, 125, 255, 0.5},
      // The skin: the three layers from the surface down.
      {"or.pvi", "epidermis", 0, 24, 150, 27, 255, 190, 125, 0.6},
      {"or.pvi", "subcutaneous fat", 50, 104, 95, 110, 255, 255, 125, 0.4},
      {"or.pvi", "dermis", 100, 50, 110, 60, 255, 190, 190, 0.5},
      // The rods and cones enlarged above the eye; the nail and the fingerprint under the skin.
      {"pic11.pvi", "rods", 22, 5, 130, 12, 255, 255, 255, 0.12},
      {"or.pvi", "nail", 36, 123, 54, 125, 255, 190, 190, 0.6},
      {"or.pvi", "fingertip seen from below", 90, 141, 134, 146, 255, 190, 125, 0.3},
      // The inner ear: the cochlea's pink tube, the canals' cyan loops.
      {"pic7.pvi", "cochlea", 76, 87, 130, 143, 255, 190, 190, 0.15},
      {"pic7.pvi", "semicircular canals", 80, 25, 148, 79, 125, 255, 255, 0.1},
      // The tongue: its pink body over most of its box.
      {"lashon.pvi", "tongue", 20, 60, 106, 130, 239, 117, 117, 0.5},
  };
  for (const Case& c : cases) {
    EXPECT_GE(ShareNear(Pictures().Of(c.picture), c.x1, c.y1, c.x2, c.y2, c.r, c.g, c.b), c.least)
        << c.picture << ": " << c.part;
  }
}

}  // namespace
