// Shape fills against a Bar of the same pixel count (BM_Bar/<pixels>).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <numbers>
#include <vector>

#include "bench/bench_machine.h"
#include "platform/machine.h"
#include "screen/shapes.h"
#include "screen/vga_draw.h"

namespace {

struct Pc : bench::BenchPc {
  Pc() {
    screen::SetFillStyle(1, 2);
    screen::SetColor(3);
  }
};

// A comb: a bar of 10 rows across the screen with four teeth 60 pixels wide
// hanging from it, walled in colour 15 (730 runs).
void DrawComb(std::uint8_t* v) {
  std::memset(v, 15, 64000);
  std::memset(v, 0, 320 * 10);
  for (int y = 10; y < 190; ++y)
    for (int t = 0; t < 4; ++t) std::memset(v + y * 320 + 20 + t * 80, 0, 60);
}

// Spikes deeper than these overflow the run list of 682 rows of edge.
std::vector<screen::PointType> Star() {
  std::vector<screen::PointType> p;
  for (int i = 0; i < 40; ++i) {
    const double a = i * std::numbers::pi / 20, r = i % 2 ? 80 : 95;
    p.push_back({static_cast<std::int16_t>(160 + std::lround(r * std::cos(a) * 1.2)),
                 static_cast<std::int16_t>(100 + std::lround(r * std::sin(a)))});
  }
  return p;
}

void FillEllipse90() { screen::FillEllipse(160, 100, 90, 90); }
void FillStar() {
  static const auto star = Star();
  screen::FillPoly(static_cast<std::uint16_t>(star.size()), star);
}
void FloodEmpty() { screen::FloodFill(100, 100, 15); }
void FloodComb() { screen::FloodFill(100, 5, 15); }

// Pixels the operation changes on its screen.
int PixelsOf(void (*prepare)(std::uint8_t*), void (*draw)()) {
  Pc pc;
  prepare(pc.vram());
  std::vector<std::uint8_t> before(pc.vram(), pc.vram() + 64000);
  draw();
  int n = 0;
  for (int i = 0; i < 64000; ++i) n += pc.vram()[i] != before[static_cast<std::size_t>(i)];
  return n;
}

void Blank(std::uint8_t* v) { std::memset(v, 0, 64000); }

void Run(benchmark::State& state, void (*prepare)(std::uint8_t*), void (*draw)()) {
  Pc pc;
  prepare(pc.vram());
  for (auto _ : state) {
    draw();
    benchmark::ClobberMemory();
  }
  state.counters["pixels"] = PixelsOf(prepare, draw);
}

void BM_FloodFillEmptyScreen(benchmark::State& s) { Run(s, Blank, FloodEmpty); }
void BM_FloodFillComb(benchmark::State& s) { Run(s, DrawComb, FloodComb); }
void BM_FillPolyStar40(benchmark::State& s) { Run(s, Blank, FillStar); }
void BM_FillEllipse90(benchmark::State& s) { Run(s, Blank, FillEllipse90); }
BENCHMARK(BM_FloodFillEmptyScreen);
BENCHMARK(BM_FloodFillComb);
BENCHMARK(BM_FillPolyStar40);
BENCHMARK(BM_FillEllipse90);

// Full rows from the top, then the rest of the count on the next row.
void BM_Bar(benchmark::State& state) {
  Pc pc;
  const auto n = static_cast<int>(state.range(0));
  const int rows = n / 320, rest = n % 320;
  for (auto _ : state) {
    if (rows > 0) screen::Bar(0, 0, 319, static_cast<std::int16_t>(rows - 1));
    if (rest > 0)
      screen::Bar(0, static_cast<std::int16_t>(rows), static_cast<std::int16_t>(rest - 1),
                  static_cast<std::int16_t>(rows));
    benchmark::ClobberMemory();
  }
  state.counters["pixels"] = n;
}
BENCHMARK(BM_Bar)->Apply([](benchmark::internal::Benchmark* b) {
  b->Arg(PixelsOf(Blank, FloodEmpty));
  b->Arg(PixelsOf(DrawComb, FloodComb));
  b->Arg(PixelsOf(Blank, FillStar));
  b->Arg(PixelsOf(Blank, FillEllipse90));
});

}  // namespace
