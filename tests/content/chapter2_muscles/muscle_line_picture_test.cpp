// The line picture of a muscle relaxed, contracted and contracting, as the
// lesson shows it: each of the three names the script writes stands under its
// own drawing, and the drawings show the muscle's three states.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/chapters/chapters.h"
#include "app/lessons/footprint.h"
#include "tests/line_pictures.h"

namespace {

namespace mark = app::lessons::mark;

struct Extent {
  int x1 = 320, y1 = 200, x2 = -1, y2 = -1;
  int Width() const { return x2 < x1 ? 0 : x2 - x1 + 1; }
  int Height() const { return y2 < y1 ? 0 : y2 - y1 + 1; }
};

TEST(MuscleLinePicture, EachNameStandsUnderItsOwnDrawingAndOnNothing) {
  const std::vector<std::uint8_t> screen = testing_support::DrawShippedLinePicture("8");
  ASSERT_FALSE(screen.empty());
  auto at = [&](int x, int y) { return screen[static_cast<std::size_t>(y * 320 + x)]; };

  // The names the lesson writes over the picture, from the screen that shows it.
  std::vector<app::Box> boxes;
  for (const auto& screen : app::chapters::Muscles()->lessons.front().screens) {
    const app::lessons::Footprint f = app::lessons::FootprintOf(screen);
    bool shows = false;
    for (const auto& m : f) {
      if (const auto* l = std::get_if<mark::LinePicture>(&m)) shows = shows || std::string(l->number) == "8";
      if (const auto* c = std::get_if<mark::Caption>(&m); c && shows) boxes.push_back(c->box);
    }
  }
  ASSERT_EQ(boxes.size(), 3u) << "the three names of the muscle's states";
  struct Name {
    const char* state;
    app::Box box;
  };
  const std::array<Name, 3> names = {{{"relaxed", boxes[0]}, {"contracted", boxes[1]}, {"contracting", boxes[2]}}};
  std::array<Extent, 3> muscle;  // the dark red of the drawing above each name
  int above = 0;
  for (std::size_t i = 0; i < names.size(); ++i) {
    const Name& n = names[i];
    for (int y = n.box.y1; y <= n.box.y2; ++y)
      for (int x = n.box.x1; x <= n.box.x2; ++x)
        EXPECT_EQ(at(x, y), 0) << n.state << ": drawn under the name at " << x << "," << y;
    Extent& e = muscle[i];
    for (int y = above; y < n.box.y1; ++y)
      for (int x = 0; x < 160; ++x)
        if (at(x, y) == 164) e = {std::min(e.x1, x), std::min(e.y1, y), std::max(e.x2, x), std::max(e.y2, y)};
    ASSERT_GT(e.Width(), 0) << n.state << ": no muscle above its name";
    // The drawing ends a few rows above its own name, not right under the name before.
    EXPECT_LE(n.box.y1 - e.y2, 16) << n.state;
    EXPECT_GE(e.y1 - above, 4) << n.state;
    above = n.box.y2 + 1;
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
