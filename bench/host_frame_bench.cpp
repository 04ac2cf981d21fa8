// The window host's per-frame work: is the picture new, and video memory
// through the palette into 32-bit pixels.
#include <benchmark/benchmark.h>

#include <vector>

#include "host/frame_converter.h"

namespace {

platform::Vga PatternScreen() {
  platform::Vga vga;
  vga.SetMode(platform::kModeVga256);
  for (std::size_t i = 0; i < 64000; ++i) vga.memory[i] = static_cast<std::uint8_t>(i * 7 + i / 320 * 13);
  return vga;
}

void BM_FrameConvert(benchmark::State& state) {
  platform::Vga vga = PatternScreen();
  host::FrameConverter conv;
  std::vector<std::uint32_t> out(64000);
  for (auto _ : state) {
    vga.memory[0]++;  // a new picture every frame
    conv.Convert(vga, out.data(), 320);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * 64000);
}
BENCHMARK(BM_FrameConvert);

void BM_FrameUnchangedCheck(benchmark::State& state) {
  const platform::Vga vga = PatternScreen();
  host::FrameConverter conv;
  std::vector<std::uint32_t> out(64000);
  conv.Convert(vga, out.data(), 320);
  for (auto _ : state) benchmark::DoNotOptimize(conv.Changed(vga));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * 64000);
}
BENCHMARK(BM_FrameUnchangedCheck);

}  // namespace
