// The window host's audio callback: one device buffer of 512 samples taken
// from the ring, against its period of 512 / 48000 s = 10.7 ms.
#include <benchmark/benchmark.h>

#include <atomic>
#include <thread>
#include <vector>

#include "host/sample_ring.h"
#include "platform/audio.h"

namespace {

constexpr std::size_t kDeviceSamples = 512;

void BM_AudioCallbackPull512(benchmark::State& state) {
  host::SampleRing ring(8 * platform::kAudioRate);
  std::vector<std::int16_t> feed(kDeviceSamples, 1000);
  std::vector<std::int16_t> out(kDeviceSamples);
  for (auto _ : state) {
    state.PauseTiming();
    ring.Push(feed.data(), feed.size());
    state.ResumeTiming();
    benchmark::DoNotOptimize(ring.Pull(out.data(), out.size()));
  }
  state.counters["period_us"] = 1e6 * kDeviceSamples / platform::kAudioRate;
}
BENCHMARK(BM_AudioCallbackPull512);

// The same while the program's thread pushes samples as fast as it can.
void BM_AudioCallbackPull512WhileFed(benchmark::State& state) {
  host::SampleRing ring(8 * platform::kAudioRate);
  std::atomic<bool> stop{false};
  std::thread feeder([&] {
    std::vector<std::int16_t> chunk(240, 1000);
    while (!stop.load(std::memory_order_relaxed)) ring.Push(chunk.data(), chunk.size());
  });
  std::vector<std::int16_t> out(kDeviceSamples);
  for (auto _ : state) benchmark::DoNotOptimize(ring.Pull(out.data(), out.size()));
  stop = true;
  feeder.join();
  state.counters["period_us"] = 1e6 * kDeviceSamples / platform::kAudioRate;
}
BENCHMARK(BM_AudioCallbackPull512WhileFed);

}  // namespace
