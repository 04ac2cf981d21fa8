// One second of FM sound (48000 samples, a chord held on six channels): the
// core's own cost, the chip around it, and the whole path to the audio
// device's ring (mixing, volume, queue, hand-over) as the window host takes it,
// a millisecond at a time.
#include <benchmark/benchmark.h>

extern "C" {
#include <adplug/nukedopl.h>
}

#include <memory>
#include <vector>

#include "host/sample_ring.h"
#include "platform/audio.h"
#include "platform/fm_chip.h"

namespace {

constexpr int kSamples = platform::kAudioRate;

// Register writes of a chord: an instrument with feedback on six channels, keyed.
std::vector<std::pair<std::uint8_t, std::uint8_t>> Chord() {
  std::vector<std::pair<std::uint8_t, std::uint8_t>> w = {{0x01, 0x20}};
  static constexpr std::uint8_t kOp[6] = {0, 1, 2, 8, 9, 10};
  for (int ch = 0; ch < 6; ++ch) {
    for (const std::uint8_t op : {kOp[ch], static_cast<std::uint8_t>(kOp[ch] + 3)}) {
      w.insert(w.end(), {{static_cast<std::uint8_t>(0x20 + op), 0x21},
                         {static_cast<std::uint8_t>(0x40 + op), 0x10},
                         {static_cast<std::uint8_t>(0x60 + op), 0xF2},
                         {static_cast<std::uint8_t>(0x80 + op), 0x24}});
    }
    w.push_back({static_cast<std::uint8_t>(0xC0 + ch), 0x0A});
    w.push_back({static_cast<std::uint8_t>(0xA0 + ch), static_cast<std::uint8_t>(0x50 + 17 * ch)});
    w.push_back({static_cast<std::uint8_t>(0xB0 + ch), 0x31});
  }
  return w;
}

void BM_FmCoreSecond(benchmark::State& state) {
  auto chip = std::make_unique<opl3_chip>();
  OPL3_Reset(chip.get(), kSamples);
  for (const auto& [r, v] : Chord()) OPL3_WriteReg(chip.get(), r, v);
  std::vector<Bit16s> out(2 * kSamples);
  for (auto _ : state) {
    for (int i = 0; i < kSamples; ++i) OPL3_GenerateResampled(chip.get(), &out[2 * static_cast<std::size_t>(i)]);
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_FmCoreSecond)->Unit(benchmark::kMillisecond);

void BM_FmChipSecond(benchmark::State& state) {
  platform::FmChip chip;
  for (const auto& [r, v] : Chord()) {
    chip.WriteAddress(r);
    chip.WriteData(v, 0);
  }
  std::vector<std::int32_t> mix(kSamples);
  std::uint64_t at = 0;
  for (auto _ : state) {
    chip.Render(at, kSamples, mix.data());
    at += kSamples;
    benchmark::DoNotOptimize(mix.data());
  }
}
BENCHMARK(BM_FmChipSecond)->Unit(benchmark::kMillisecond);

// A source that costs nothing: what is left is the work around the synthesis.
class Level final : public platform::AudioSource {
 public:
  void Render(std::uint64_t, std::size_t count, std::int32_t* mix) override {
    for (std::size_t i = 0; i < count; ++i) mix[i] += 1000;
  }
};

// As the window host does it: every millisecond the output mixed up to now,
// taken from the queue and pushed into the device's ring.
void ToDeviceRing(benchmark::State& state, platform::AudioSource& source) {
  platform::AudioOutput out;
  out.AddSource(&source);
  host::SampleRing ring(8 * kSamples);
  std::vector<std::int16_t> chunk(4096), device(480);
  std::uint64_t now = 0;
  for (auto _ : state) {
    for (int ms = 0; ms < 1000; ++ms) {
      now += 1'000'000;
      out.RenderUntil(now);
      while (const std::size_t n = out.Take(chunk.data(), chunk.size())) ring.Push(chunk.data(), n);
      if (ms % 10 == 9) ring.Pull(device.data(), device.size());
    }
    ring.TrimTo(0);
  }
}

void BM_FmToDeviceRingSecond(benchmark::State& state) {
  platform::FmChip chip;
  for (const auto& [r, v] : Chord()) {
    chip.WriteAddress(r);
    chip.WriteData(v, 0);
  }
  ToDeviceRing(state, chip);
}
BENCHMARK(BM_FmToDeviceRingSecond)->Unit(benchmark::kMillisecond);

void BM_AroundTheSynthesisSecond(benchmark::State& state) {
  Level level;
  ToDeviceRing(state, level);
}
BENCHMARK(BM_AroundTheSynthesisSecond)->Unit(benchmark::kMillisecond);

}  // namespace
