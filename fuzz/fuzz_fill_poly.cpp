// FillPoly and DrawPoly on random screens with random points.
#include <vector>

#include "fuzz/screen_fuzz_support.h"
#include "screen/shapes.h"

// Each input makes one polygon call, open or filled, and compares the result with the screen
// before it. The count passed and the number of points are read separately, so either may exceed
// the other. The current point must stay put, and a fill may report only grNoScanMem.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzing::Input in(data, size);
  fuzzing::ScreenCase sc(in);
  fuzzing::ScreenCase::RandomState(in);
  const bool open = in.Byte() & 1;
  const std::uint16_t n = in.Word() % 80;
  std::vector<screen::PointType> points(in.Byte() % 72);
  // The box starts inside out, so the first on-screen point sets all four sides.
  int left = 319, right = 0, top = 199, bottom = 0;
  bool on_screen = true;
  for (auto& p : points) {
    p.X = in.Coordinate(320);
    p.Y = in.Coordinate(200);
    on_screen = on_screen && p.X >= 0 && p.X <= 319 && p.Y >= 0 && p.Y <= 199;
    left = std::min<int>(left, p.X);
    right = std::max<int>(right, p.X);
    top = std::min<int>(top, p.Y);
    bottom = std::max<int>(bottom, p.Y);
  }
  screen::MoveTo(in.Coordinate(320), in.Coordinate(200));
  const std::int16_t cur_x = screen::Graph.CurX, cur_y = screen::Graph.CurY;
  // A count of 79 with 5 points uses 5; a count of 3 with 60 uses 3.
  const std::size_t used = std::min<std::size_t>(n, points.size());
  screen::Graph.GraphError = 0;
  if (open) {
    screen::DrawPoly(static_cast<std::int16_t>(n), points);
  } else {
    screen::FillPoly(n, points);
  }
  sc.CheckCommon();
  fuzzing::Check(screen::Graph.CurX == cur_x && screen::Graph.CurY == cur_y);
  fuzzing::Check(screen::Graph.GraphError == 0 || (!open && screen::Graph.GraphError == screen::grNoScanMem));
  // Two points make an open line but enclose no area, so a fill needs three.
  if (used < 2 || (!open && used == 2)) fuzzing::Check(sc.Unchanged());
  // With thin lines, a shape on the screen draws only inside the box of all its points.
  if (on_screen && screen::Graph.Thickness == 1 && !sc.Unchanged()) {
    const std::uint8_t* was = sc.Before();
    const std::uint8_t* now = sc.vram();
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < 320; ++x)
        if (x < left || x > right || y < top || y > bottom) fuzzing::Check(now[y * 320 + x] == was[y * 320 + x]);
  }
  return 0;
}
