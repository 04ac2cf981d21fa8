/*
 * Times text drawing on an emulated PC, level at three sizes and then turned with a write mode
 * set. The style, colour and mode are set once before the loop, so only OutTextXY is timed. Rates
 * are per character, which lets lines of different length be compared.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/bench_machine.h"
#include "platform/machine.h"
#include "screen/fonts.h"
#include "screen/vga_draw.h"

namespace {

using TextPc = bench::BenchPc;

// A menu line of 20 characters in the built-in font at the size given.
void BM_OutTextXYMenuLine(benchmark::State& state) {
  TextPc pc;
  // The space after \x87 also counts: 8 + 6 + 1 + 5 = 20 characters.
  const std::string line = "<1>.... \x82\x83\x84\x85\x86\x87 \x88\x89\x8A\x8B\x8C";
  const auto size = static_cast<std::uint16_t>(state.range(0));
  screen::SetTextStyle(1, 0, size);
  screen::SetColor(15);
  for (auto _ : state) {
    screen::OutTextXY(0, 40, line);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * line.size()));
}
BENCHMARK(BM_OutTextXYMenuLine)->Arg(1)->Arg(2)->Arg(4);

// The same line turned, in the transparent write mode.
void BM_OutTextXYVerticalSkipZero(benchmark::State& state) {
  TextPc pc;
  const std::string line = "Vertical text, twenty";
  // The second argument, 0 in the menu benchmark, is what turns the line.
  screen::SetTextStyle(1, 1, 1);
  screen::SetWriteMode(screen::SkipZeroPut);
  for (auto _ : state) {
    screen::OutTextXY(100, 190, line);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * line.size()));
}
BENCHMARK(BM_OutTextXYVerticalSkipZero);

}  // namespace
