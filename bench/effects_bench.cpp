// Area effects on a 100 x 100 area against a plain copy of the same area
// (CopyArea mode 0 onto a target of the same size).
#include <benchmark/benchmark.h>

#include "bench/bench_machine.h"
#include "pictures/effects.h"
#include "pictures/picture.h"
#include "pictures/std_palette.h"

namespace {

struct EffectPc : bench::BenchPc {
  EffectPc() {
    pictures::InitPictures();
    pictures::MakeStdPalette();
    for (int i = 0; i < 64000; ++i) vram()[i] = static_cast<std::uint8_t>((i % 320 + i / 320 * 3) % 256);
  }
};

void BM_PlainCopy100(benchmark::State& state) {
  EffectPc pc;
  for (auto _ : state) pictures::CopyArea(10, 10, 109, 109, 150, 50, 249, 149, 0);
  benchmark::DoNotOptimize(pc.vram()[200 * 320]);
}
BENCHMARK(BM_PlainCopy100);

void BM_SmoothArea100(benchmark::State& state) {
  EffectPc pc;
  for (auto _ : state) pictures::SmoothArea(10, 10, 109, 109);
  benchmark::DoNotOptimize(pc.vram()[200 * 320]);
}
BENCHMARK(BM_SmoothArea100);

void BM_RotateArea100(benchmark::State& state) {
  EffectPc pc;
  for (auto _ : state) pictures::RotateArea(10, 10, 109, 109, 160, 160, static_cast<std::uint16_t>(state.range(0)));
  benchmark::DoNotOptimize(pc.vram()[200 * 320]);
}
BENCHMARK(BM_RotateArea100)->Arg(30)->Arg(90);

}  // namespace
