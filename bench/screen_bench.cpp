/*
 * Sets the drawing routines beside bare memset and memcpy calls that write as many bytes into the
 * same emulated video memory. Each benchmark first builds its own PC and keeps it alive through
 * the loop, since the drawing calls are given no machine. The ClobberMemory after each pass keeps
 * the compiler from dropping writes that nobody reads.
 */
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

#include "bench/bench_machine.h"
#include "platform/machine.h"
#include "screen/vga_draw.h"

namespace {

using Pc = bench::BenchPc;

void BM_BarFullScreen(benchmark::State& state) {
  Pc pc;
  screen::SetFillStyle(1, 9);
  for (auto _ : state) {
    // Both corners are included: 320 columns by 200 rows make the 64000 bytes counted below.
    screen::Bar(0, 0, 319, 199);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * 64000);
}
BENCHMARK(BM_BarFullScreen);

void BM_BarPatternFullScreen(benchmark::State& state) {
  Pc pc;
  // Only the first argument differs from BM_BarFullScreen, so the gap between the two is the cost
  // of the pattern.
  screen::SetFillStyle(9, 9);
  for (auto _ : state) {
    screen::Bar(0, 0, 319, 199);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * 64000);
}
BENCHMARK(BM_BarPatternFullScreen);

void BM_MemsetFullScreen(benchmark::State& state) {
  Pc pc;
  std::uint8_t* v = pc.m.vga.memory.data();
  for (auto _ : state) {
    std::memset(v, 9, 64000);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * 64000);
}
BENCHMARK(BM_MemsetFullScreen);

void BM_PutImage160x100(benchmark::State& state) {
  Pc pc;
  // Four bytes of header, width and then height with the low byte first, go before the 16000
  // pixels.
  std::vector<std::uint8_t> block(160 * 100 + 4, 7);
  block[0] = 160;
  block[1] = 0;
  block[2] = 100;
  block[3] = 0;
  for (auto _ : state) {
    screen::PutImage(80, 50, block, 0);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * 16000);
}
BENCHMARK(BM_PutImage160x100);

void BM_Memcpy160x100(benchmark::State& state) {
  Pc pc;
  std::vector<std::uint8_t> src(16000, 7);
  std::uint8_t* v = pc.m.vga.memory.data();
  for (auto _ : state) {
    // Same place as the PutImage block: row 0 starts at 50 * 320 + 80 = 16080, and the last row
    // ends before 47920.
    for (int r = 0; r < 100; ++r) std::memcpy(v + (50 + r) * 320 + 80, src.data() + r * 160, 160);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * 16000);
}
BENCHMARK(BM_Memcpy160x100);

void BM_LineAcrossScreen(benchmark::State& state) {
  Pc pc;
  for (auto _ : state) {
    screen::Line(0, 0, 319, 199);
    benchmark::ClobberMemory();
  }
  // The line is wider than it is high, so it counts as one pixel for each of the 320 columns.
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * 320);
}
BENCHMARK(BM_LineAcrossScreen);

void BM_MemsetLineBytes(benchmark::State& state) {
  Pc pc;
  std::uint8_t* v = pc.m.vga.memory.data();
  for (auto _ : state) {
    std::memset(v, 9, 320);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * 320);
}
BENCHMARK(BM_MemsetLineBytes);

}  // namespace
