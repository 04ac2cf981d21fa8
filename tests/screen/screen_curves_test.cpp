/*
 * Checks ellipses, circles and filled ellipses by reading back the pixels they leave on a 320 by
 * 200 screen. WalkEllipse supplies the points of one quarter, which the outline mirrors about the
 * centre, so the walk is pinned down first and then serves to work out the expected outline. The
 * later tests turn to zero radii, 16-bit wrapping, and shapes that lie mostly or wholly off the
 * screen.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <utility>
#include <vector>

#include "screen/ellipse_walk.h"
#include "screen/shapes.h"
#include "tests/shape_test_support.h"

namespace {

using testing_support::Picture;
using Points = testing_support::Pixels;
using CurvesTest = testing_support::ShapeTest;

// The walk leads from the top (0, 8) to the side (10, 0) in steps of one pixel, straight or
// diagonal, so the outline has no gaps.
TEST(EllipseWalk, FirstQuarterOfTenByEight) {
  std::vector<std::pair<int, int>> walk;
  screen::WalkEllipse(10, 8, [&](int px, int py) { walk.push_back({px, py}); });
  const std::vector<std::pair<int, int>> want = {{0, 8}, {1, 8}, {2, 8}, {3, 8},  {4, 7},  {5, 7}, {6, 6},
                                                 {7, 5}, {8, 4}, {9, 3}, {10, 2}, {10, 1}, {10, 0}};
  EXPECT_EQ(walk, want);
}

TEST_F(CurvesTest, EllipseMirrorsTheWalkIntoFourQuarters) {
  screen::SetColor(7);
  screen::Ellipse(100, 100, 10, 8);
  // A set, because mirroring repeats points on the axes: (0, 8) and (10, 0) give two pixels each
  // instead of four, which takes 52 down to 48.
  Points want;
  screen::WalkEllipse(10, 8, [&](int px, int py) {
    for (int sx : {-1, 1})
      for (int sy : {-1, 1}) want.insert({100 + sx * px, 100 + sy * py});
  });
  EXPECT_EQ(want.size(), 13u * 4 - 4);  // the four axis points are shared
  EXPECT_EQ(Lit(), want);
  EXPECT_EQ(at(110, 100), 7);
}

// The vertical radius is 1 * 5 / 6 = 0 in whole numbers, so the circle becomes a flat line from x
// 49 to 51. The line style set here must not show in it, and must still be set afterwards.
TEST_F(CurvesTest, CircleOfRadiusOneIsThreePixelsWhateverTheLineStyle) {
  screen::SetLineStyle(1, 0, 3);
  screen::SetColor(4);
  screen::Circle(50, 60, 1);
  EXPECT_EQ(Lit(), (Points{{49, 60}, {50, 60}, {51, 60}}));
  EXPECT_EQ(screen::Graph.LinePattern, 0xCCCC);
  EXPECT_EQ(screen::Graph.Thickness, 3);
}

TEST_F(CurvesTest, CircleVerticalRadiusIsASixteenBitProductAndQuotient) {
  struct Case {
    std::uint16_t r;
    int ry;
  };
  // 13200 * 5 wraps to 464 in 16 bits; 13108 * 5 wraps to 4, a radius of 0.
  const std::vector<Case> cases = {{6, 5}, {12, 10}, {60, 50}, {13200, 77}, {13108, 0}};
  // The vertical radius is r * 5 / 6, with the product cut to 16 bits before the division: 60
  // gives 300 / 6 = 50, while 13200 gives 66000 - 65536 = 464 and 464 / 6 = 77.
  for (const Case& c : cases) {
    Clear(0);
    screen::SetColor(9);
    screen::Circle(160, 100, c.r);
    if (c.ry == 0) {
      // Drawn as the line through the centre: the whole row.
      for (int x = 0; x < 320; ++x) ASSERT_EQ(at(x, 100), 9) << "r " << c.r << " x " << x;
      EXPECT_EQ(LitCount(), 320) << "r " << c.r;
      continue;
    }
    EXPECT_EQ(at(160, 100 - c.ry), 9) << "r " << c.r;
    // Dark pixels on both sides of the top one show that the radius is exact and the outline one
    // pixel thick.
    EXPECT_EQ(at(160, 100 - c.ry - 1), 0) << "r " << c.r;
    EXPECT_EQ(at(160, 100 - c.ry + 1), 0) << "r " << c.r;
    EXPECT_EQ(at(160, 100 + c.ry), 9) << "r " << c.r;
  }
}

TEST_F(CurvesTest, FillEllipseFillsRowsStrictlyInsideTheOutline) {
  screen::SetColor(1);
  screen::SetFillStyle(1, 2);
  screen::FillEllipse(10, 10, 5, 3);
  const Picture want = {
      ".............",  //
      "....11111....",  //
      "...1222221...",  //
      "..122222221..",  //
      ".12222222221.",  //
      "..122222221..",  //
      "...1222221...",  //
      "....11111....",  //
      ".............",  //
  };
  // The shot starts at (4, 6), which puts the centre at column 6 of row 4. Its lit rows hold 5 + 7
  // + 9 + 11 + 9 + 7 + 5 = 53 pixels; the top and bottom ones are outline only.
  EXPECT_EQ(Shot(4, 6, 13, 9), want);
  EXPECT_EQ(LitCount(), 53);  // nothing outside the picture
}

TEST_F(CurvesTest, FillEllipseUsesThePatternOfTheScreenRowAndTheWriteMode) {
  // Pattern 2 (FF FF 00 00 ...): rows 0, 1 mod 4 get the fill colour, the others the background.
  screen::SetColor(1);
  screen::SetBkColor(3);
  screen::SetFillStyle(2, 2);
  screen::FillEllipse(20, 20, 6, 6);
  // The pattern row comes from the screen's y, not from the top of the ellipse. Rows 14 and 26 are
  // left out because the outline crosses the centre column there.
  for (int y = 15; y <= 25; ++y) EXPECT_EQ(at(20, y), (y % 4) < 2 ? 2 : 3) << "row " << y;

  // Skip-zero mode with a background of 0 leaves the screen under the clear rows.
  Clear(7);
  screen::SetBkColor(0);
  screen::SetWriteMode(screen::SkipZeroPut);
  screen::FillEllipse(20, 20, 6, 6);
  for (int y = 15; y <= 25; ++y) EXPECT_EQ(at(20, y), (y % 4) < 2 ? 2 : 7) << "row " << y;

  // Xor twice gives the screen back.
  Clear(5);
  screen::SetWriteMode(screen::XorPut);
  const auto before = Screen();
  screen::FillEllipse(30, 40, 9, 7);
  // Without this a fill that draws nothing would pass the comparison below.
  EXPECT_NE(Screen(), before);
  screen::FillEllipse(30, 40, 9, 7);
  EXPECT_EQ(Screen(), before);
}

TEST_F(CurvesTest, ZeroRadiiAreSolidLinesEvenWhenLong) {
  struct Case {
    int x, y;
    std::uint16_t rx, ry;
    Points want;
  };
  // What remains of lines longer than the screen: a full column and a full row. The last case runs
  // right up to x = -32768 + 65535 = 32767, so it still covers the whole row.
  Points column, row;
  for (int y = 0; y < 200; ++y) column.insert({100, y});
  for (int x = 0; x < 320; ++x) row.insert({x, 100});
  const std::vector<Case> cases = {
      {40, 40, 0, 0, {{40, 40}}},
      {40, 40, 3, 0, {{37, 40}, {38, 40}, {39, 40}, {40, 40}, {41, 40}, {42, 40}, {43, 40}}},
      {40, 40, 0, 2, {{40, 38}, {40, 39}, {40, 40}, {40, 41}, {40, 42}}},
      {100, 100, 0, 65535, column},
      {100, 100, 40000, 0, row},
      {-32768, 100, 65535, 0, row},
  };
  for (const Case& c : cases) {
    // With a zero radius there is no inside to fill, so both calls must light the same pixels.
    for (bool filled : {false, true}) {
      Clear(0);
      screen::SetLineStyle(2, 0, 5);
      screen::SetColor(6);
      const auto x = static_cast<std::int16_t>(c.x), y = static_cast<std::int16_t>(c.y);
      filled ? screen::FillEllipse(x, y, c.rx, c.ry) : screen::Ellipse(x, y, c.rx, c.ry);
      EXPECT_EQ(Lit(), c.want) << c.x << "," << c.y << " " << c.rx << "x" << c.ry << (filled ? " filled" : "");
      EXPECT_EQ(screen::Graph.Thickness, 5);
    }
  }
}

TEST_F(CurvesTest, LargeEllipsesFollowTheirTrueCurve) {
  struct Case {
    int x, y;
    std::uint16_t rx, ry;
  };
  // The centres are off the screen but one edge of each ellipse is on it: the bottom at y = -1000
  // + 1100 = 100, the right side at x = -2000 + 2100 = 100, and the top at y = 30000 - 29950 = 50.
  const std::vector<Case> cases = {{160, -1000, 1100, 1100}, {-2000, 100, 2100, 900}, {160, 30000, 3000, 29950}};
  for (const Case& c : cases) {
    Clear(0);
    screen::SetColor(3);
    screen::Ellipse(static_cast<std::int16_t>(c.x), static_cast<std::int16_t>(c.y), c.rx, c.ry);
    EXPECT_GT(LitCount(), 0) << c.x << "," << c.y;
    // Every pixel drawn lies within a pixel of the curve.
    for (int y = 0; y < 200; ++y) {
      for (int x = 0; x < 320; ++x) {
        if (!at(x, y)) continue;
        const double u = (x - c.x) / static_cast<double>(c.rx), v = (y - c.y) / static_cast<double>(c.ry);
        // Dividing the error of the ellipse equation by the length of its gradient gives the
        // approximate distance in pixels, so one limit suits all radii. One pixel outside a radius
        // of 1100 the error is about 2 / 1100 and so is the gradient, which makes 1.
        const double grad = 2 * std::hypot(u / c.rx, v / c.ry);
        ASSERT_LT(std::abs(u * u + v * v - 1) / grad, 1.5) << c.x << "," << c.y << " at " << x << "," << y;
      }
    }
  }
}

TEST_F(CurvesTest, HugeRadiiAndExtremeCentresStayInsideTheScreen) {
  struct Case {
    int x, y;
    std::uint16_t rx, ry;
    int lit_filled;  // pixels a filled ellipse leaves lit: -1 some, 0 none, 64000 all
  };
  // The large filled cases cover the screen even from a far corner: from (-32768, -32768) to (319,
  // 199) is about 46700 pixels, less than 65535. A radius of 1000 from there ends at -31768, and
  // the narrow ellipse at x = 32767 never comes near the screen.
  const std::vector<Case> cases = {
      {160, 100, 65535, 65535, 64000},
      {-32768, -32768, 65535, 65535, 64000},
      {32767, 32767, 65535, 65535, 64000},
      {-32768, 100, 65535, 65535, 64000},
      {-32768, -32768, 1000, 1000, 0},
      {32767, -32768, 1, 65535, 0},
      {0, 0, 65535, 1, -1},
      {319, 199, 1, 1, -1},
  };
  for (const Case& c : cases) {
    for (bool filled : {false, true}) {
      Clear(0xAA);
      // Only the 320 * 200 visible bytes are zeroed, so lit pixels count from 0 while the memory
      // behind them keeps 0xAA and shows a write past the end.
      std::fill_n(vram(), 64000, 0);
      screen::SetColor(3);
      screen::SetFillStyle(1, 4);
      const auto x = static_cast<std::int16_t>(c.x), y = static_cast<std::int16_t>(c.y);
      filled ? screen::FillEllipse(x, y, c.rx, c.ry) : screen::Ellipse(x, y, c.rx, c.ry);
      EXPECT_TRUE(TailUntouched(0xAA)) << c.x << "," << c.y;
      if (!filled) continue;
      if (c.lit_filled < 0) {
        EXPECT_GT(LitCount(), 0) << c.x << "," << c.y;
      } else {
        EXPECT_EQ(LitCount(), c.lit_filled) << c.x << "," << c.y;
      }
    }
  }
  // Centred on the screen with radius 65535 the outline is far outside.
  Clear(0);
  // Here 65535 * 5 wraps to 65531, a vertical radius of 10921, which still passes far above and
  // below the screen.
  screen::Circle(160, 100, 65535);
  screen::Ellipse(160, 100, 65535, 65535);
  EXPECT_EQ(LitCount(), 0);
}

}  // namespace
