/*
 * Paints small scenes, runs the two flood fills on them and compares the screen afterwards.
 * FloodFill spreads until it meets a border colour, FillSameColor spreads over pixels that share
 * the seed's colour, and both report through screen::Graph.GraphError. They keep a list of visited
 * runs that holds 1024 entries, and several tests work at that limit or without the memory for it.
 * The last test runs a plain recursive model and the real fills on equal random screens and
 * expects equal pixels and errors.
 */
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "screen/shapes.h"
#include "tests/shape_test_support.h"

namespace {

using testing_support::Picture;

class FloodTest : public testing_support::ShapeTest {
 protected:
  // Pattern 1 is solid, so each filled pixel appears as 2 in the pictures.
  FloodTest() { screen::SetFillStyle(1, 2); }
};

TEST_F(FloodTest, FillsTheAreaAroundTheSeedUpToTheBorder) {
  const Picture scene = {
      "55555555.",  //
      "5......5.",  //
      "5.555..5.",  //
      "5.5.5..5.",  //
      "5.555.55.",  //
      "5....5.5.",  //
      "55555555.",  //
      ".........",  //
  };
  const Picture want = {
      "55555555.",  //
      "52222225.",  //
      "52555225.",  //
      "525.5225.",  //  the closed pocket stays
      "52555255.",  //
      "522225.5.",  //  so does the pixel touching the area only at a corner
      "55555555.",  //
      ".........",  //
  };
  Paint(100, 50, scene);
  screen::FloodFill(103, 51, 5);
  EXPECT_EQ(screen::Graph.GraphError, 0);
  EXPECT_EQ(Shot(100, 50, 9, 8), want);
  // Every character other than '.' in the wanted picture is one lit pixel. Comparing that number
  // with the whole screen catches a leak outside the 9 by 8 window that Shot looks at.
  int drawn = 0;
  for (const auto& row : want)
    drawn += static_cast<int>(std::count_if(row.begin(), row.end(), [](char ch) { return ch != '.'; }));
  EXPECT_EQ(LitCount(), drawn);  // nothing else on the screen
}

TEST_F(FloodTest, FillSameColorFillsTheConnectedPixelsOfTheSeedColour) {
  const Picture scene = {
      "33333.",  //
      "3.3.3.",  //
      "33333.",  //
      "..3...",  //
      ".33.77",  //
  };
  const Picture want = {
      "22222.",  //
      "2.2.2.",  //
      "22222.",  //
      "..2...",  //
      ".22.77",  //
  };
  Paint(0, 0, scene);
  // No border colour is given: the seed pixel's 3 defines the area, and both the empty pixels and
  // the 7s bound it.
  screen::FillSameColor(4, 0);
  EXPECT_EQ(screen::Graph.GraphError, 0);
  EXPECT_EQ(Shot(0, 0, 6, 5), want);
}

TEST_F(FloodTest, SeedOnTheBorderStartsAtThePixelToItsLeft) {
  struct Case {
    int seed_x;
    Picture scene, want;
  };
  const std::vector<Case> cases = {
      // The left area is filled, not the right one.
      {3, {"5555555", "5..5..5", "5555555"}, {"5555555", "5225..5", "5555555"}},
      // The pixel to the left is border too: nothing.
      {3, {"5555555", "5.55..5", "5555555"}, {"5555555", "5.55..5", "5555555"}},
  };
  for (const Case& c : cases) {
    Clear(0);
    Paint(10, 10, c.scene);
    // The search for the right end of the run stops on the seed itself, so the run ends one pixel
    // to its left. With the seed in column 3, columns 2 and 1 are filled and the wall at column 0
    // ends the walk.
    screen::FloodFill(static_cast<std::int16_t>(10 + c.seed_x), 11, 5);
    EXPECT_EQ(Shot(10, 10, 7, 3), c.want);
    EXPECT_EQ(screen::Graph.GraphError, 0);
  }
  // On column 0 there is no pixel to the left.
  Clear(0);
  at(0, 5) = 5;
  screen::FloodFill(0, 5, 5);
  EXPECT_EQ(LitCount(), 1);
}

TEST_F(FloodTest, SeedsOffTheScreenFillNothing) {
  const std::vector<std::pair<int, int>> seeds = {{-1, 5},     {320, 5},     {5, -1},     {5, 200},
                                                  {-32768, 0}, {32767, 199}, {0, -32768}, {319, 32767}};
  for (const auto& [x, y] : seeds) {
    // The value 99 shows that the call sets GraphError to 0 itself, even when it has nothing to
    // fill.
    screen::Graph.GraphError = 99;
    screen::FloodFill(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), 5);
    EXPECT_EQ(screen::Graph.GraphError, 0) << x << "," << y;
    screen::Graph.GraphError = 99;
    screen::FillSameColor(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y));
    EXPECT_EQ(screen::Graph.GraphError, 0) << x << "," << y;
    EXPECT_EQ(LitCount(), 0) << x << "," << y;
  }
}

TEST_F(FloodTest, FillSameColorWithTheAreasOwnColourEnds) {
  Paint(0, 0, {"...4", ".4.4", "4444"});
  const auto before = Screen();
  // Painting an area in its own colour leaves its pixels looking unfilled, so colour can't tell
  // where the scan has been. The list of visited runs is what brings it to an end.
  screen::SetFillStyle(1, 0);
  screen::FillSameColor(100, 100);  // the whole empty screen, one run a row
  EXPECT_EQ(screen::Graph.GraphError, 0);
  EXPECT_EQ(Screen(), before);
  screen::SetFillStyle(1, 4);
  screen::FillSameColor(3, 0);
  EXPECT_EQ(screen::Graph.GraphError, 0);
  EXPECT_EQ(Screen(), before);
}

TEST_F(FloodTest, PatternRowsAreOneApartFromBar) {
  // Pattern 3: row r of the pattern has bit 7 - r set.
  screen::SetFillStyle(3, 4);
  screen::Bar(0, 0, 7, 7);
  for (int y = 0; y < 10; ++y) at(8, y) = 9;  // a wall between the two
  for (int x = 8; x < 17; ++x) at(x, 8) = 9;
  for (int y = 0; y < 9; ++y) at(17, y) = 9;
  // The walls enclose columns 9 to 16 of rows 0 to 7, the same size as the bar beside them.
  screen::FloodFill(12, 3, 9);
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      EXPECT_EQ(at(x, y), x == 7 - (y + 1) % 8 ? 4 : 0) << "bar " << x << "," << y;
      // The flood takes pattern row y mod 8 where Bar takes y + 1. On row 0 the flood lights x =
      // 15, which is 7 mod 8, while the bar lights x = 6.
      EXPECT_EQ(at(x + 9, y), (x + 9) % 8 == 7 - y % 8 ? 4 : 0) << "flood " << x + 9 << "," << y;
    }
  }
}

// Rows 1..h: t teeth one pixel wide at even columns, hanging from row 0; the
// area has 1 + t * h runs.
void Comb(std::uint8_t* v, int t, int h, std::uint8_t wall) {
  // Row 0 is left alone so that it stays open over its full width and joins the teeth. With t = 2,
  // columns 0 and 2 are open in rows 1 to h and all other pixels there are wall.
  for (int y = 1; y < 200; ++y)
    for (int x = 0; x < 320; ++x) v[y * 320 + x] = (y <= h && x % 2 == 0 && x < 2 * t) ? 0 : wall;
}

// The sizes lie on either side of the limit. For FloodFill 1 + 31 * 33 = 1024 runs fit and 1 + 32
// * 32 = 1025 don't. For FillSameColor 2 + 14 * 73 = 1024 fit and 2 + 31 * 33 = 1025 don't,
// although by then every pixel is painted. That is why the error and the complete fill are
// separate fields.
TEST_F(FloodTest, VisitedListHoldsTenTwentyFourRuns) {
  struct Case {
    bool same_colour;
    int t, h;
    std::uint16_t error;
    bool all_filled;
  };
  // FillSameColor sees the pixels it has filled as walls, so each tooth scans
  // row 0 once more, and the second scan from the seed finds a new right end:
  // 2 + t * (h + 1) runs; the last of them no longer fills anything.
  const std::vector<Case> cases = {{false, 31, 33, 0, true}, {false, 32, 32, 11, false}, {false, 100, 100, 11, false},
                                   {true, 14, 72, 0, true},  {true, 31, 32, 11, true},   {true, 100, 100, 11, false}};
  for (const Case& c : cases) {
    Clear(0);
    Comb(vram(), c.t, c.h, 5);
    c.same_colour ? screen::FillSameColor(300, 0) : screen::FloodFill(300, 0, 5);
    const std::string name = std::to_string(c.t) + "x" + std::to_string(c.h) + (c.same_colour ? " same colour" : "");
    EXPECT_EQ(screen::Graph.GraphError, c.error) << name;
    // Row 0 gives 320 open pixels and each tooth adds h.
    const int open = 320 + c.t * c.h;
    const int filled = static_cast<int>(std::count(vram(), vram() + 64000, 2));
    if (c.all_filled) {
      EXPECT_EQ(filled, open) << name;
    } else {
      // Running out of entries stops the fill but doesn't take back what is already painted.
      EXPECT_GT(filled, 0) << name;
      EXPECT_LT(filled, open) << name;
    }
  }
}

TEST_F(FloodTest, NoHeapForTheVisitedListFillsNothing) {
  // The blocks stay allocated while the vector lives, which keeps the largest free block below the
  // 4096 bytes of the list, 4 for each of its 1024 runs.
  std::vector<platform::HeapBlock> hog;
  while (platform::MaxAvail() >= 4096) hog.emplace_back(4000);
  screen::FloodFill(10, 10, 5);
  EXPECT_EQ(screen::Graph.GraphError, 11);
  // Cleared so that the 11 checked next must come from FillSameColor.
  screen::Graph.GraphError = 0;
  screen::FillSameColor(10, 10);
  EXPECT_EQ(screen::Graph.GraphError, 11);
  EXPECT_EQ(LitCount(), 0);
  EXPECT_EQ(screen::GetFillBufSize(), 4096);
}

// The scan as written, recursing on the program stack.
struct ReferenceFill {
  // Decides which pixels stop the scan; the border fill and the same-colour fill differ in this
  // function alone.
  std::function<bool(std::uint8_t)> wall;
  // A run is known by its right end and its row.
  std::vector<std::pair<int, int>> visited;
  std::uint16_t error = 0;

  // Finds the right end of the run at x, gives up if that run is listed, then walks left and
  // paints. At each pixel it looks at row y + d first and then at y - d, and goes into a
  // neighbouring row once per open stretch. The order matters because the list can run out
  // halfway, and then it decides which pixels were painted.
  void Scan(int x, int y, int d) {
    if (y < 0 || y > 199 || x < 0 || x > 319) return;
    int r = x;
    while (r <= 319 && !wall(screen::GetPixel(static_cast<std::int16_t>(r), static_cast<std::int16_t>(y)))) ++r;
    --r;
    for (auto it = visited.rbegin(); it != visited.rend(); ++it)
      if (*it == std::pair{r, y}) return;
    // Tested after the search, so meeting a known run again is no error even when the list is
    // full.
    if (visited.size() == 1024) {
      error = 11;
      return;
    }
    visited.push_back({r, y});
    bool below = false, above = false;
    const auto pix = [](int px, int py) {
      return screen::GetPixel(static_cast<std::int16_t>(px), static_cast<std::int16_t>(py));
    };
    for (int cx = r; cx >= 0; --cx) {
      // Read again at every step because deeper scans may have painted part of this row in the
      // meantime, and painted pixels can count as wall.
      if (wall(pix(cx, y))) return;
      // Row -1 or 200 reads as 0 and may look open; the nested Scan then returns at once because
      // of its range check.
      if (!wall(pix(cx, y + d))) {
        if (!below) {
          Scan(cx, y + d, d);
          // Leaves every level without painting the current pixel, so the picture stays as it was
          // when the list ran out.
          if (error) return;
          below = true;
        }
      } else {
        below = false;
      }
      if (!wall(pix(cx, y - d))) {
        if (!above) {
          // The direction is reversed so that the nested scan also looks first at the row farther
          // from this one.
          Scan(cx, y - d, -d);
          if (error) return;
          above = true;
        }
      } else {
        above = false;
      }
      screen::FillPixel(cx, y);
    }
  }
  // The second scan normally finds the seed's run listed and returns. It does more only if the
  // first one painted pixels that now end the run elsewhere.
  void Run(int x, int y) {
    Scan(x, y, 1);
    Scan(x, y, -1);
  }
};

TEST_F(FloodTest, ScanOrderMatchesTheRecursionOnRandomScreens) {
  std::mt19937 rng(1234);
  int overflowed = 0, completed = 0;
  for (int round = 0; round < 60; ++round) {
    // Random blobs of a few colours; sometimes a fill colour that is also a wall.
    std::vector<std::uint8_t> scene(64000);
    // Goes through 20, 35, 50, 65 and 80 percent of coloured pixels.
    const int density = 20 + round % 5 * 15;
    for (auto& p : scene) p = static_cast<std::uint8_t>(static_cast<int>(rng() % 100) < density ? 1 + rng() % 3 : 0);
    // Seeds range from -10 to 329 and from -10 to 209, so some lie off the screen.
    const int sx = static_cast<int>(rng() % 340) - 10, sy = static_cast<int>(rng() % 220) - 10;
    const auto border = static_cast<std::uint8_t>(rng() % 4);
    const std::uint16_t mode = round % 3 == 0 ? screen::XorPut : screen::CopyPut;
    const auto fill = static_cast<std::uint8_t>(rng() % 5);
    const auto pattern = static_cast<std::uint16_t>(rng() % 12);
    for (bool same_colour : {false, true}) {
      const auto setup = [&] {
        std::copy(scene.begin(), scene.end(), vram());
        screen::SetWriteMode(mode);
        screen::SetFillStyle(pattern, fill);
        screen::SetBkColor(static_cast<std::uint8_t>(rng() % 2 ? 0 : 3));
      };
      // setup() draws a random number for the background colour. Seeding with the same value
      // before both calls gives the model and the real fill the same background.
      const std::uint32_t saved = rng();
      rng.seed(saved);
      setup();
      // Must be read before the model paints, since the seed pixel may change colour.
      const std::uint8_t area = screen::GetPixel(static_cast<std::int16_t>(sx), static_cast<std::int16_t>(sy));
      ReferenceFill ref;
      if (same_colour) {
        ref.wall = [area](std::uint8_t p) { return p != area; };
      } else {
        ref.wall = [border](std::uint8_t p) { return p == border; };
      }
      ref.Run(sx, sy);
      const auto want = Screen();
      rng.seed(saved);
      setup();
      const auto x = static_cast<std::int16_t>(sx), y = static_cast<std::int16_t>(sy);
      same_colour ? screen::FillSameColor(x, y) : screen::FloodFill(x, y, border);
      EXPECT_EQ(screen::Graph.GraphError, ref.error) << "round " << round;
      EXPECT_TRUE(Screen() == want) << "round " << round << (same_colour ? " same colour" : " border");
      (ref.error ? overflowed : completed)++;
    }
  }
  // The rounds cover both full and partial fills.
  EXPECT_GT(overflowed, 5);
  EXPECT_GT(completed, 5);
}

}  // namespace
