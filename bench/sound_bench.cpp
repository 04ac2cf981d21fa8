#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/machine.h"
#include "sound/music.h"
#include "sound/sound_state.h"
#include "sound/speaker_sample.h"

namespace {

platform::MachineConfig WithArgs(std::vector<std::string> args) {
  platform::MachineConfig cfg;
  cfg.args = std::move(args);
  return cfg;
}

// Real time to play one second of 1-bit samples (32 770 port writes) on the
// emulated PC, its audio output rendered as it goes.
void BM_PlaySampleOneSecond(benchmark::State& state) {
  platform::Machine m({}, std::make_unique<platform::MemoryFileSystem>());
  std::vector<std::uint8_t> data(4096);
  for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<std::uint8_t>(i * 37);
  for (auto _ : state) {
    sound::PlaySample({data.data(), static_cast<std::uint16_t>(data.size())});
    std::vector<std::int16_t> sink(m.audio.Queued());
    m.audio.Take(sink.data(), sink.size());
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * 8 * 4096);
}
BENCHMARK(BM_PlaySampleOneSecond)->Unit(benchmark::kMillisecond);

// Real time for one second of tune 1 (36.4 sequencer ticks) on the speaker or
// on the FM chip.
void BM_TuneOneSecond(benchmark::State& state) {
  platform::Machine m(WithArgs(state.range(0) ? std::vector<std::string>{} : std::vector<std::string>{"/S"}),
                      std::make_unique<platform::MemoryFileSystem>());
  sound::InitMusic();
  sound::PlayTune1();
  for (auto _ : state) {
    m.Advance(1'000'000'000);
    std::vector<std::int16_t> sink(m.audio.Queued());
    m.audio.Take(sink.data(), sink.size());
  }
  sound::StopTune();
  sound::DoneMusic();
}
BENCHMARK(BM_TuneOneSecond)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
