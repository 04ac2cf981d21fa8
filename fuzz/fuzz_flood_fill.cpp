// FloodFill and FillSameColor on random screens from random seeds.
#include "fuzz/screen_fuzz_support.h"
#include "screen/shapes.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzing::Input in(data, size);
  fuzzing::ScreenCase sc(in);
  fuzzing::ScreenCase::RandomState(in);
  const bool same_colour = in.Byte() & 1;
  const std::uint8_t border_byte = in.Byte();
  const std::uint16_t border = border_byte < 250 ? border_byte % 6 : in.Word();
  const std::int16_t x = in.Coordinate(320), y = in.Coordinate(200);
  const bool seed_on_screen = x >= 0 && x <= 319 && y >= 0 && y <= 199;
  const std::uint8_t area = screen::GetPixel(x, y);
  screen::Graph.GraphError = 99;
  if (same_colour) {
    screen::FillSameColor(x, y);
  } else {
    screen::FloodFill(x, y, border);
  }
  sc.CheckCommon();
  fuzzing::Check(screen::Graph.GraphError == 0 || screen::Graph.GraphError == screen::grNoFloodMem);
  if (!seed_on_screen) fuzzing::Check(sc.Unchanged() && screen::Graph.GraphError == 0);
  // In copy mode a pixel is written only where the scan found no wall, so
  // walls stay and every changed pixel was of the area and took a pattern colour.
  const auto& g = screen::Graph;
  if (g.WriteMode != screen::CopyPut) return 0;
  const std::uint8_t* before = sc.Before();
  const std::uint8_t* after = sc.vram();
  for (int i = 0; i < 64000; ++i) {
    const std::uint8_t was = before[i], now = after[i];
    if (was == now) continue;
    fuzzing::Check(now == g.FillColor || now == g.BkColor);
    if (same_colour) {
      fuzzing::Check(was == area);
    } else if (g.FillColor != border && g.BkColor != border) {
      fuzzing::Check(was != border);
    }
  }
  return 0;
}
