// The line picture of a muscle relaxed, contracted and contracting, as the
// lesson shows it: drawn from (1, 1), the three names written under their
// drawings in the stroke font from column 5, the text panel from x 152.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// The colour index of each screen pixel after the picture is drawn in the
// lesson mode (rows of 160 pixels from y 1), 0 where nothing was drawn.
std::vector<std::uint8_t> DrawShipped(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  const std::vector<std::uint8_t> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_FALSE(data.empty()) << file;
  std::vector<std::uint8_t> screen(320 * 200, 0);
  auto line = [&](int x1, int x2, int y, std::uint8_t c) {
    for (int x = x1; x <= x2; ++x)
      if (y >= 0 && y < 200 && x >= 0 && x < 320) screen[static_cast<std::size_t>(y * 320 + x)] = c;
  };
  constexpr int kWidth = 160;
  int x = 1, y = 1;
  for (std::uint8_t b : data) {
    const int cls = b >> 6;
    int len = (b & 63) + 1;
    const std::uint8_t colour = cls == 1 ? 10 : cls == 2 ? 226 : 164;
    if (x + len > kWidth) {
      if (cls != 0) line(x, kWidth, y, colour);
      ++y;
      len = x + len - kWidth - 1;
      x = 1;
      if (cls != 0 && len >= 1) line(1, len, y, colour);
    } else if (cls != 0) {
      line(x, x + len - 1, y, colour);
    }
    x += len;
  }
  return screen;
}

struct Extent {
  int x1 = 320, y1 = 200, x2 = -1, y2 = -1;
  int Width() const { return x2 < x1 ? 0 : x2 - x1 + 1; }
  int Height() const { return y2 < y1 ? 0 : y2 - y1 + 1; }
};

TEST(MuscleLinePicture, EachNameStandsUnderItsOwnDrawingAndOnNothing) {
  const std::vector<std::uint8_t> screen = DrawShipped(std::string(ANATOMY_DATA) + "/tm8.dat");
  auto at = [&](int x, int y) { return screen[static_cast<std::size_t>(y * 320 + x)]; };

  // Nothing lies where the panel (x 152 on) will cover it.
  for (int y = 0; y < 200; ++y)
    for (int x = 152; x < 320; ++x) ASSERT_EQ(at(x, y), 0) << x << "," << y;

  struct Name {
    const char* state;
    int y1, y2;  // the rows of its stroke line, from x 30 to 119
  };
  const std::array<Name, 3> names = {{{"relaxed", 40, 47}, {"contracted", 96, 103}, {"contracting", 152, 159}}};
  std::array<Extent, 3> muscle;  // the dark red of the drawing above each name
  int above = 0;
  for (std::size_t i = 0; i < names.size(); ++i) {
    const Name& n = names[i];
    for (int y = n.y1; y <= n.y2; ++y)
      for (int x = 30; x <= 119; ++x) EXPECT_EQ(at(x, y), 0) << n.state << ": drawn under the name at " << x << "," << y;
    Extent& e = muscle[i];
    for (int y = above; y < n.y1; ++y)
      for (int x = 0; x < 160; ++x)
        if (at(x, y) == 164) e = {std::min(e.x1, x), std::min(e.y1, y), std::max(e.x2, x), std::max(e.y2, y)};
    ASSERT_GT(e.Width(), 0) << n.state << ": no muscle above its name";
    // The drawing ends a few rows above its own name, not right under the name before.
    EXPECT_LE(n.y1 - e.y2, 16) << n.state;
    EXPECT_GE(e.y1 - above, 4) << n.state;
    above = n.y2 + 1;
  }
  const Extent& relaxed = muscle[0];
  const Extent& contracted = muscle[1];
  const Extent& contracting = muscle[2];
  // Relaxed long and thin, contracted short and thick, contracting between them.
  EXPECT_GT(relaxed.Width(), contracting.Width());
  EXPECT_GT(contracting.Width(), contracted.Width());
  EXPECT_LT(relaxed.Height(), contracting.Height());
  EXPECT_LT(contracting.Height(), contracted.Height());
}

}  // namespace
