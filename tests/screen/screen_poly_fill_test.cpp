/*
 * Fills and outlines polygons and checks the pixels, the error code and the drawing state left
 * behind. FillPoly turns the edges into a list of horizontal runs, sorts them by row and column,
 * fills between pairs and then draws the outline over the result. The list holds 682 runs; if it
 * overflows or can't be allocated, GraphError is 12 and nothing is drawn. A simple model of the
 * same steps is compared with FillPoly on random polygons, and the last test covers the open
 * polyline of DrawPoly.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <vector>

#include "screen/shapes.h"
#include "tests/shape_test_support.h"

namespace {

using screen::PointType;
using testing_support::Picture;
using Poly = std::vector<PointType>;

PointType P(int x, int y) { return {static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)}; }

// Outlines are drawn in colour 1 and insides in solid colour 2, which makes the two easy to tell
// apart in the pictures.
class PolyTest : public testing_support::ShapeTest {
 protected:
  PolyTest() {
    screen::SetColor(1);
    screen::SetFillStyle(1, 2);
  }
  void Fill(const Poly& p) { screen::FillPoly(static_cast<std::uint16_t>(p.size()), p); }
};

TEST_F(PolyTest, FilledShapesMatchTheirPictures) {
  struct Case {
    const char* name;
    Poly points;
    int x0, y0;
    Picture want;
  };
  const std::vector<Case> cases = {
      {"square",
       {P(2, 2), P(8, 2), P(8, 6), P(2, 6)},
       1,
       1,
       {
           ".........",  //
           ".1111111.",  //
           ".1222221.",  //
           ".1222221.",  //
           ".1222221.",  //
           ".1111111.",  //
           ".........",  //
       }},
      {"triangle",
       {P(4, 0), P(8, 4), P(0, 4)},
       0,
       0,
       {
           "....1.....",  //
           "...121....",  //
           "..12221...",  //
           ".1222221..",  //
           "111111111.",  //
           "..........",  //
       }},
      // Concave: the notch between the two prongs stays empty.
      {"notch",
       {P(0, 0), P(3, 0), P(5, 2), P(7, 0), P(10, 0), P(10, 5), P(0, 5)},
       0,
       0,
       {
           "1111...1111.",  //
           "12221.12221.",  //
           "12222122221.",  // the notch's tip counts twice
           "12222222221.",  //
           "12222222221.",  //
           "11111111111.",  //
       }},
  };
  for (const Case& c : cases) {
    Clear(0);
    Fill(c.points);
    EXPECT_EQ(screen::Graph.GraphError, 0) << c.name;
    EXPECT_EQ(Shot(c.x0, c.y0, static_cast<int>(c.want[0].size()), static_cast<int>(c.want.size())), c.want) << c.name;
  }
}

TEST_F(PolyTest, TooFewPointsOrOneRowDrawNoInside) {
  const auto before = Screen();
  screen::FillPoly(2, Poly{P(5, 5), P(50, 40)});
  screen::FillPoly(1, Poly{P(5, 5)});
  screen::FillPoly(0, Poly{});
  screen::FillPoly(5, Poly{P(5, 5), P(50, 40)});  // n past the points given
  EXPECT_EQ(Screen(), before);

  // Points on a single row give no runs to fill, but the outline is still drawn: columns 10 to 20,
  // 11 pixels.
  Fill({P(10, 5), P(20, 5), P(15, 5)});
  EXPECT_EQ(screen::Graph.GraphError, 0);
  EXPECT_EQ(LitCount(), 11);
  for (int x = 10; x <= 20; ++x) EXPECT_EQ(at(x, 5), 1) << x;
}

TEST_F(PolyTest, OutlineKeepsTheCurrentPositionAndTheLineStyle) {
  screen::MoveTo(77, 88);
  screen::SetLineStyle(0, 0, 3);
  // The outline moves the current position from corner to corner, so FillPoly has to put back (77,
  // 88) at the end.
  Fill({P(20, 20), P(40, 20), P(40, 40), P(20, 40)});
  EXPECT_EQ(screen::Graph.CurX, 77);
  EXPECT_EQ(screen::Graph.CurY, 88);
  // A thick outline reaches one pixel outside the square.
  EXPECT_EQ(at(30, 19), 1);
  EXPECT_EQ(at(19, 30), 1);
  EXPECT_EQ(at(30, 30), 2);
}

TEST_F(PolyTest, ShapesReachingOffTheScreenAreFilledOnIt) {
  // Runs left of column 0 come before those to the right of them.
  Fill({P(-10, 0), P(20, 15), P(-10, 30)});
  EXPECT_EQ(screen::Graph.GraphError, 0);
  for (int y = 6; y <= 24; ++y) EXPECT_EQ(at(0, y), 2) << "row " << y;  // the edges cross column 0 at rows 5, 25
  EXPECT_EQ(at(18, 15), 2);
  EXPECT_EQ(at(20, 15), 1);

  // Corners at the 16-bit extremes across the screen's width: every pixel filled.
  Clear(0xAA);
  // Just the visible bytes are zeroed. The AAh in the rest of the segment shows up any write
  // beyond the screen.
  std::fill_n(vram(), 64000, 0);
  Fill({P(-32768, -10), P(32767, -10), P(32767, 210), P(-32768, 210)});
  EXPECT_EQ(screen::Graph.GraphError, 0);
  EXPECT_TRUE(TailUntouched(0xAA));
  // The outline itself lies outside the screen on all four sides, so no pixel of colour 1 may
  // appear.
  EXPECT_EQ(std::count(vram(), vram() + 64000, 2), 64000);
}

TEST_F(PolyTest, RunListHoldsSixHundredEightyTwoRuns) {
  // A rectangle of height h gives 2h runs on its sides and two turns: 2h + 2.
  struct Case {
    int h;
    std::uint16_t error;
  };
  // 2 * 340 + 2 = 682 runs just fit, and 341 would need 684. Rows above the screen use up entries
  // too: the height of the polygon counts, not its visible part.
  for (const Case& c : {Case{340, 0}, Case{341, 12}, Case{5000, 12}}) {
    Clear(0);
    screen::MoveTo(3, 4);
    Fill({P(10, -c.h + 150), P(20, -c.h + 150), P(20, 150), P(10, 150)});
    EXPECT_EQ(screen::Graph.GraphError, c.error) << c.h;
    if (c.error) {
      EXPECT_EQ(LitCount(), 0) << "neither filled nor outlined, h " << c.h;
    } else {
      EXPECT_EQ(at(15, 100), 2);
      EXPECT_EQ(at(10, 100), 1);
    }
    // The position must be unchanged on the failing path as well.
    EXPECT_EQ(screen::Graph.CurX, 3);
  }
  // A later success clears the error.
  Fill({P(0, 0), P(5, 0), P(5, 5)});
  EXPECT_EQ(screen::Graph.GraphError, 0);
}

TEST_F(PolyTest, NoHeapForTheRunListDrawsNothing) {
  // The list takes 4092 bytes, 6 for each of its 682 runs, so the largest free block is brought
  // below that size.
  std::vector<platform::HeapBlock> hog;
  while (platform::MaxAvail() >= 4092) hog.emplace_back(4000);
  Fill({P(20, 20), P(40, 20), P(40, 40), P(20, 40)});
  EXPECT_EQ(screen::Graph.GraphError, 12);
  EXPECT_EQ(LitCount(), 0);
  // Frees the blocks; the same polygon must then succeed and clear the error.
  hog.clear();
  Fill({P(20, 20), P(40, 20), P(40, 40), P(20, 40)});
  EXPECT_EQ(screen::Graph.GraphError, 0);
  EXPECT_EQ(at(30, 30), 2);
}

TEST_F(PolyTest, BadPolygonsNeverDrawOutsideTheScreen) {
  const std::vector<Poly> cases = {
      {P(5, 5), P(5, 5), P(5, 5), P(5, 5)},                               // one point repeated
      {P(0, 0), P(10, 10), P(20, 20), P(30, 30)},                         // collinear
      {P(0, 0), P(40, 40), P(40, 0), P(0, 40)},                           // self-crossing
      {P(-32768, -32768), P(32767, 32767), P(-32768, 32767)},             // far corners
      {P(-32768, 100), P(32767, 101), P(-32768, 102), P(32767, 103)},     // long level edges
      {P(319, 199), P(320, 200), P(-1, -1), P(319, 0), P(0, 199)},        // around the screen
      {P(32767, 0), P(-32768, 1), P(32767, 2), P(-32768, 199), P(0, 0)},  // wide zigzag
  };
  for (const Poly& p : cases) {
    for (std::uint16_t mode : {screen::CopyPut, screen::XorPut}) {
      // The tail keeps AAh as a marker while the visible part starts empty for each polygon and
      // mode.
      Clear(0xAA);
      std::fill_n(vram(), 64000, 0);
      screen::SetWriteMode(mode);
      Fill(p);
      EXPECT_TRUE(TailUntouched(0xAA)) << p.size() << " points, mode " << mode;
      // Either result is allowed, since the far corners can need more runs than the list holds.
      // What matters here is that the tail stays untouched.
      EXPECT_TRUE(screen::Graph.GraphError == 0 || screen::Graph.GraphError == 12);
    }
  }
  // The self-crossing bow tie is filled in both its halves.
  Clear(0);
  // The loop ended in exclusive-or mode, which would affect the colours checked below.
  screen::SetWriteMode(screen::CopyPut);
  Fill({P(0, 0), P(40, 40), P(40, 0), P(0, 40)});
  EXPECT_EQ(at(35, 20), 2);
  EXPECT_EQ(at(5, 20), 2);
  // (20, 5) lies between the two halves, above the crossing at (20, 20).
  EXPECT_EQ(at(20, 5), 0);
}

// The fill as written: every step of every edge, and the quicksort recursing
// into both parts.
struct ReferencePoly {
  struct Run {
    // A run covers x to x + length on row y, so length 0 is a single pixel.
    int length, x, y;
  };
  std::vector<Run> runs;
  bool full = false;

  // Stores a run with its left end in x: length -3 at x = 10 becomes length 3 at x = 7. The 683rd
  // run is dropped and sets full, which stays set.
  void Record(int length, int x, int y) {
    if (length < 0) {
      x += length;
      length = -length;
    }
    if (runs.size() == 682) {
      full = true;
      return;
    }
    runs.push_back({length, x, y});
  }
  // Walks an edge and records the run of a row when the walk leaves that row. The run on the last
  // row is not recorded, because the next edge starts there and would count it a second time. From
  // (0,0) to (4,2) this gives x = 0 on row 0 and x = 1 to 2 on row 1, while row 2 is left to the
  // edge that follows.
  void Trace(int x1, int y1, int x2, int y2) {
    const int dx = std::abs(x2 - x1), sx = x2 > x1 ? 1 : -1;
    const int dy = std::abs(y2 - y1), sy = y2 > y1 ? 1 : -1;
    const bool x_major = dx > dy;
    const int major = x_major ? dx : dy, minor = x_major ? dy : dx;
    // A tie, e = 0, takes the diagonal step.
    int e = 2 * minor - major, x = x1, y = y1;
    Run open{0, x1, y1};
    for (int i = 0; i < major; ++i) {
      if (e >= 0) {
        x += sx;
        y += sy;
        e += 2 * minor - 2 * major;
        Record(open.length, open.x, open.y);
        open = {0, x, y};
      } else {
        e += 2 * minor;
        if (!x_major) {
          y += sy;
          Record(open.length, open.x, open.y);
          open = {0, x, y};
        } else {
          x += sx;
          open.length += sx;
        }
      }
    }
  }
  // Length is not compared, so two runs that start at the same pixel count as equal even if one is
  // longer.
  static bool Less(const Run& a, const Run& b) { return a.y != b.y ? a.y < b.y : a.x < b.x; }
  // The swaps have to be done in exactly this order. Equal runs may differ in length, and the
  // filling loop takes the end of the previous run from whichever comes first, so another sorting
  // method could give other pixels.
  void Sort(int lo, int hi) {
    if (hi == lo + 1) {
      if (Less(runs[static_cast<std::size_t>(hi)], runs[static_cast<std::size_t>(lo)]))
        std::swap(runs[static_cast<std::size_t>(lo)], runs[static_cast<std::size_t>(hi)]);
      return;
    }
    int i = lo, j = hi;
    const Run pivot = runs[static_cast<std::size_t>((lo + hi) / 2)];
    do {
      while (Less(runs[static_cast<std::size_t>(i)], pivot)) ++i;
      while (Less(pivot, runs[static_cast<std::size_t>(j)])) --j;
      if (i <= j) {
        std::swap(runs[static_cast<std::size_t>(i)], runs[static_cast<std::size_t>(j)]);
        ++i;
        --j;
      }
    } while (i <= j);
    if (j > lo) Sort(lo, j);
    if (i < hi) Sort(i, hi);
  }
  // Returns GraphError.
  std::uint16_t Fill(const Poly& p) {
    if (p.size() <= 2) return 0;
    int last_x = p[0].X, last_y = p[0].Y, dir = 0, first_dir = 0;
    auto vertex = [&](const PointType& v) {
      // Level edges record nothing; they only move the last point along.
      if (v.Y != last_y) {
        Trace(last_x, last_y, v.X, v.Y);
        const int s = v.Y > last_y ? 1 : -1;
        if (dir == 0) {
          dir = first_dir = s;
        } else if (s != dir) {
          dir = -dir;
          // At a vertex where the path turns from down to up or back, an extra run of length 0 is
          // added. The edges alone give that row one run there, which would upset the pairing. The
          // notch tip at (5, 2) thus has two runs, and the row keeps an even number.
          Record(0, last_x, last_y);
        }
      }
      last_x = v.X;
      last_y = v.Y;
    };
    for (std::size_t i = 1; i < p.size(); ++i) vertex(p[i]);
    vertex(p[0]);
    if (full) return 12;
    // Whether the start point is a turn is known only after the polygon is closed, by comparing
    // the final direction with the first.
    if (dir != first_dir) Record(0, last_x, last_y);
    if (full) return 12;
    if (!runs.empty()) Sort(0, static_cast<int>(runs.size()) - 1);
    int row = 300, prev_end = 0;
    bool inside = false;
    for (const auto& r : runs) {
      if (r.y != row) {
        // Pairing starts afresh on every row, so an unpaired run can't spill into the next one.
        inside = false;
        row = r.y;
      }
      // Fills strictly between two runs. With the previous end at 3 and the next start at 5, pixel
      // 4 is filled; with the next start at 4 there is no gap and the call is skipped.
      if (inside && r.x - prev_end - 2 >= 0) screen::FillRun(prev_end + 1, r.x - 1, row);
      prev_end = r.x + r.length;
      inside = !inside;
    }
    // The outline comes after the fill so that it lies on top, and the position is saved because
    // LineTo moves it.
    const std::int16_t cx = screen::Graph.CurX, cy = screen::Graph.CurY;
    screen::MoveTo(p[0].X, p[0].Y);
    for (std::size_t i = 1; i < p.size(); ++i) screen::LineTo(p[i].X, p[i].Y);
    screen::LineTo(p[0].X, p[0].Y);
    screen::MoveTo(cx, cy);
    return 0;
  }
};

TEST_F(PolyTest, FillMatchesTheStepByStepFillOnRandomPolygons) {
  std::mt19937 rng(99);
  int failed = 0, drawn = 0;
  for (int round = 0; round < 400; ++round) {
    // Between 3 and 16 points.
    Poly p(3 + rng() % 14);
    const int kind = round % 4;
    for (auto& v : p) {
      if (kind == 0) {  // a few places: repeated points, shared rows and columns
        v = P(static_cast<int>(rng() % 4) * 30 - 10, static_cast<int>(rng() % 4) * 25 - 10);
      } else if (kind == 3) {  // long edges, mostly level
        v = P(static_cast<int>(rng() % 65536) - 32768, static_cast<int>(rng() % 260) - 30);
      } else {
        v = P(static_cast<int>(rng() % 400) - 40, static_cast<int>(rng() % 280) - 40);
      }
    }
    const std::uint16_t mode = rng() % 2 ? screen::XorPut : screen::CopyPut;
    const auto pattern = static_cast<std::uint16_t>(rng() % 12);
    const auto setup = [&] {
      // A background of values 0 to 4 makes exclusive-or mode and pixels left unpainted visible in
      // the comparison.
      for (int i = 0; i < 64000; ++i) vram()[i] = static_cast<std::uint8_t>(i * 7 % 5);
      screen::SetWriteMode(mode);
      screen::SetFillStyle(pattern, 6);
      screen::SetBkColor(9);
      screen::SetColor(12);
    };
    setup();
    ReferencePoly ref;
    // The model paints on the real screen through FillRun and LineTo, so its picture is copied and
    // setup() run again before FillPoly draws.
    const std::uint16_t want_error = ref.Fill(p);
    const auto want = Screen();
    setup();
    Fill(p);
    EXPECT_EQ(screen::Graph.GraphError, want_error) << "round " << round;
    EXPECT_TRUE(Screen() == want) << "round " << round;
    (want_error ? failed : drawn)++;
  }
  // Both outcomes have to occur often enough, or the comparison would say little about one of
  // them.
  EXPECT_GT(failed, 10);
  EXPECT_GT(drawn, 100);
}

TEST_F(PolyTest, DrawPolyIsAnOpenPolyline) {
  screen::MoveTo(9, 9);
  const Poly p = {P(0, 0), P(4, 0), P(4, 3)};
  screen::DrawPoly(3, p);
  const Picture want = {
      "11111.",  //
      "....1.",  //
      "....1.",  //
      "....1.",  //
      "......",  //
  };
  EXPECT_EQ(Shot(0, 0, 6, 5), want);
  // Five pixels across and three more down; a closing edge would add others.
  EXPECT_EQ(LitCount(), 8);  // not closed
  EXPECT_EQ(screen::Graph.CurX, 9);
  EXPECT_EQ(screen::Graph.CurY, 9);

  Clear(0);
  // Fewer than two points, including a negative count, draw nothing.
  for (std::int16_t n : {1, 0, -3}) screen::DrawPoly(n, p);
  EXPECT_EQ(LitCount(), 0);
  screen::DrawPoly(2, p);  // only the first two points
  EXPECT_EQ(LitCount(), 5);
  screen::DrawPoly(9, p);  // no more than the points given
  EXPECT_EQ(LitCount(), 8);
}

}  // namespace
