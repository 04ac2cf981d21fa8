// Mixing the audio output: one second of emulated time with every source
// busy, against one second of real time.
#include <benchmark/benchmark.h>

#include <array>
#include <vector>

#include "platform/dma.h"
#include "platform/ports.h"
#include "platform/sound_card.h"
#include "sound/fm_component.h"
#include "sound/instruments.h"
#include "sound/sound_state.h"
#include "tests/test_machine.h"

namespace {

constexpr std::uint64_t kSecond = 1000000000;

std::vector<std::uint8_t> Samples() {
  std::vector<std::uint8_t> s(65536);
  // A sawtooth around the 8-bit middle of 128, from 96 to 159: i = 0 gives 96, i = 9 gives 159 and
  // i = 10 falls back to 102.
  for (std::size_t i = 0; i < s.size(); ++i) s[i] = static_cast<std::uint8_t>(128 + ((i * 7) % 64) - 32);
  return s;
}

void StartDsp(const std::vector<std::uint8_t>& data) {
  platform::ProgramDmaChannel(1, data);
  // Speaker on, time constant 165, then 8-bit DMA output. The rate is 1000000 / (256 - 165), about
  // 10989 Hz, and the length is sent less one, so 0xFFFF plays all 65536 samples in about 6 s.
  for (std::uint8_t b : {0xD1, 0x40, 165, 0x14, 0xFF, 0xFF}) platform::OutPort(0x22C, b);
}

void Mix(benchmark::State& state, bool busy) {
  testing_support::TestMachine tm;
  platform::Machine& m = tm.machine();
  const std::vector<std::uint8_t> data = Samples();
  // The DSP's reset: 1, then 0, then 100 microseconds for it to answer; the read takes its ready
  // byte.
  platform::OutPort(0x226, 1);
  platform::OutPort(0x226, 0);
  m.Advance(100000);
  platform::InPort(0x22A);
  sound::FmInit();
  sound::FmSetInstruments(sound::ProgramInstruments());
  if (busy) {
    // Four FM channels, the speaker's square wave and the DSP's samples.
    const std::array<std::uint8_t, 4> programs = {5, 29, 14, 3};
    for (std::uint8_t ch = 0; ch < 4; ++ch) {
      sound::FmProgram(ch, programs[ch]);
      sound::FmNoteOn(ch, static_cast<std::uint8_t>(60 + 4 * ch), 100);
    }
    platform::OutPort(0x43, 0xB6);
    // Divisor 0x04A9 = 1193, low byte first, makes a tone of about 1000 Hz.
    platform::OutPort(0x42, 0xA9);
    platform::OutPort(0x42, 0x04);
    platform::OutPort(0x61, 0x03);
  }
  std::vector<std::int16_t> sink(8192);
  for (auto _ : state) {
    // One transfer outlasts several iterations, so it is started again only once it has run out.
    if (busy && !m.sound_card->dsp.Transferring()) StartDsp(data);
    m.Advance(kSecond);
    m.audio.RenderUntil(m.clock.Nanos());
    while (m.audio.Take(sink.data(), sink.size()) > 0) {
    }
  }
  // Each iteration is one emulated second, so a rate above 1 is faster than real time.
  state.counters["emulated_s_per_s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_MixOneSecondAllSourcesBusy(benchmark::State& state) { Mix(state, true); }
void BM_MixOneSecondCardSilent(benchmark::State& state) { Mix(state, false); }

BENCHMARK(BM_MixOneSecondAllSourcesBusy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MixOneSecondCardSilent)->Unit(benchmark::kMillisecond);

}  // namespace
