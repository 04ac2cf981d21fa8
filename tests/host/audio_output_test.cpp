/*
 * Runs the emulated machine for set stretches of its own clock and measures the 48 kHz samples
 * that come out: when a sound starts and stops, how loud it is and at what pitch. Sounds are made
 * through speaker ports, the voice player and the FM component, and are read either from the audio
 * queue with TakeAll or from a captured WAV file. Since time is the machine's, an instant in
 * nanoseconds maps to a sample index, 48 samples to the millisecond.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "host/headless_host.h"
#include "host/script.h"
#include "host/wav_writer.h"
#include "platform/dos.h"
#include "platform/ports.h"
#include "platform/sound_card.h"
#include "sound/fm_component.h"
#include "sound/sound_state.h"
#include "sound/voice.h"
#include "tests/scratch_dir.h"
#include "tests/sound_fixture.h"
#include "tests/voc_builder.h"

namespace {

using testing_support::VocBuilder;

constexpr std::uint64_t kMs = 1000000;

// Renders up to the machine's present time and empties the queue, so a second call returns only
// what was made since the first.
std::vector<std::int16_t> TakeAll(platform::Machine& m) {
  m.audio.RenderUntil(m.clock.Nanos());
  std::vector<std::int16_t> out(m.audio.Queued());
  out.resize(m.audio.Take(out.data(), out.size()));
  return out;
}

// Rising crossings of the mean in [from, to).
int RisingCrossings(const std::vector<std::int16_t>& s, std::size_t from, std::size_t to) {
  // The speaker's wave swings between 0 and a level, not around zero, so the mean serves as the
  // line to cross. A steady wave crosses it upwards once a period, which makes the count the
  // number of periods. The range must not be empty, as its length is a divisor.
  double mean = 0;
  for (std::size_t i = from; i < to; ++i) mean += s[i];
  mean /= double(to - from);
  int n = 0;
  for (std::size_t i = from + 1; i < to; ++i) {
    if (s[i - 1] < mean && s[i] >= mean) ++n;
  }
  return n;
}

// Returns the size when there is no such sample, which the tests use as the sign of silence to the
// end.
std::size_t FirstNonZero(const std::vector<std::int16_t>& s, std::size_t from = 0) {
  for (std::size_t i = from; i < s.size(); ++i) {
    if (s[i] != 0) return i;
  }
  return s.size();
}

// Programs timer channel 2 for a square wave, low byte of the divisor first, then opens the gate
// and the speaker data bit. For 1000 Hz the divisor is 1193 (0x04A9), sent as 0xA9 and 0x04. Below
// 19 Hz it would no longer fit in 16 bits.
void Tone(std::uint32_t hz) {
  const auto divisor = static_cast<std::uint16_t>(1193180 / hz);
  platform::OutPort(0x43, 0xB6);
  platform::OutPort(0x42, static_cast<std::uint8_t>(divisor));
  platform::OutPort(0x42, static_cast<std::uint8_t>(divisor >> 8));
  platform::OutPort(0x61, static_cast<std::uint8_t>(platform::InPort(0x61) | 3));
}

// Clears just the two bits that Tone sets and keeps the rest of the port.
void NoTone() { platform::OutPort(0x61, static_cast<std::uint8_t>(platform::InPort(0x61) & 0xFC)); }

TEST(AudioOutput, SpeakerSquareWaveAtItsTimeAndFrequency) {
  struct Case {
    std::uint32_t hz;
    int volume;
  } cases[] = {{1000, 100}, {440, 100}, {988, 50}, {3000, 100}};
  for (const Case& c : cases) {
    testing_support::TestMachine tm(testing_support::WithoutCard());
    platform::Machine& m = tm.machine();
    m.audio.SetVolume(c.volume);
    const std::uint64_t t0 = m.clock.Nanos();
    m.AdvanceTo(t0 + 10 * kMs);
    Tone(c.hz);
    m.AdvanceTo(t0 + 510 * kMs);
    NoTone();
    m.AdvanceTo(t0 + 600 * kMs);
    const std::vector<std::int16_t> s = TakeAll(m);
    // 600 ms give 28800 samples; one fewer is allowed for rounding at the end.
    ASSERT_GE(s.size(), 600u * 48 - 1);
    // Starts at 10 ms (within the port time of the calls), silent after 510 ms.
    const std::size_t on = FirstNonZero(s);
    EXPECT_NEAR(double(on), 480.0, 2.0) << c.hz;
    EXPECT_EQ(FirstNonZero(s, 511 * 48), s.size()) << c.hz;
    // Half a second of the wave at the timer's frequency.
    const double made = double(platform::kPitHz) / double(1193180 / c.hz);
    EXPECT_NEAR(RisingCrossings(s, on, on + 24000), made / 2.0, 1.0) << c.hz;
    int peak = 0;
    for (std::int16_t v : s) peak = std::max<int>(peak, v);
    EXPECT_NEAR(peak, platform::SpeakerSound::kLevel * c.volume / 100, 2) << c.hz;
  }
}

TEST(AudioOutput, DataBitDrivenDirectlyStepsAtItsTimes) {
  testing_support::TestMachine tm(testing_support::WithoutCard());
  platform::Machine& m = tm.machine();
  const std::uint64_t t0 = m.clock.Nanos();
  // Times in microseconds from t0 and the level written (bit 1, gate clear).
  const std::pair<int, int> steps[] = {{1000, 1}, {1500, 0}, {3000, 1}, {3020, 0}, {5000, 1}, {9000, 0}};
  for (const auto& [us, level] : steps) {
    // The port write itself takes kPortIoNs, so it is begun that much early for the level to
    // change at the stated time.
    m.AdvanceTo(t0 + std::uint64_t(us) * 1000 - platform::kPortIoNs);
    platform::OutPort(0x61, level ? 0x02 : 0x00);
  }
  m.AdvanceTo(t0 + 10 * kMs);
  const std::vector<std::int16_t> s = TakeAll(m);
  auto at_us = [&](int us) { return s[static_cast<std::size_t>(us) * 48 / 1000]; };
  EXPECT_EQ(at_us(900), 0);
  EXPECT_EQ(at_us(1100), platform::SpeakerSound::kLevel);
  EXPECT_EQ(at_us(1400), platform::SpeakerSound::kLevel);
  EXPECT_EQ(at_us(1600), 0);
  // A pulse shorter than a sample comes out in proportion.
  const int pulse = s[3000 * 48 / 1000] + s[3000 * 48 / 1000 + 1];
  // The 20 microsecond pulse fills 20 / 20.833 = 0.96 of a sample. Two neighbours are added
  // because it may straddle their border.
  EXPECT_NEAR(pulse, platform::SpeakerSound::kLevel * 20 / 20.833, 10);
  EXPECT_EQ(at_us(4990), 0);
  EXPECT_EQ(at_us(8990), platform::SpeakerSound::kLevel);
  EXPECT_EQ(at_us(9100), 0);
}

struct WavData {
  int rate = 0, channels = 0, bits = 0;
  std::vector<std::int16_t> samples;
};

// Reads the fields at fixed offsets, so it expects the plain 44-byte header with the samples right
// behind it. A missing or shorter file gives a rate of 0, which fails the test's checks. The loop
// stops at the stated data size or the end of the file, whichever comes first.
WavData ReadWav(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<std::uint8_t> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  WavData w;
  if (b.size() < 44) return w;
  auto u16 = [&](std::size_t i) { return b[i] | (b[i + 1] << 8); };
  auto u32 = [&](std::size_t i) { return std::uint32_t(u16(i)) | (std::uint32_t(u16(i + 2)) << 16); };
  w.channels = u16(22);
  w.rate = static_cast<int>(u32(24));
  w.bits = u16(34);
  const std::uint32_t data = u32(40);
  for (std::size_t i = 0; i + 1 < data && 44 + i + 1 < b.size(); i += 2) {
    w.samples.push_back(static_cast<std::int16_t>(u16(44 + i)));
  }
  return w;
}

// The program of the capture test: a tone, then speech through the card.
std::uint64_t g_t0, g_voice_start, g_voice_end;
// Set by the test before the run, as ToneThenSpeech takes no arguments; the bytes must outlive the
// run.
const VocBuilder::Bytes* g_file;
void ToneThenSpeech() {
  platform::Machine& m = platform::Machine::Current();
  g_t0 = m.clock.Nanos();
  platform::Delay(100);
  Tone(1000);
  platform::Delay(200);
  NoTone();
  sound::InitSoundCard();
  sound::InitVoice();
  platform::Delay(100);
  g_voice_start = m.clock.Nanos();
  // Exit code 3 makes the test's check of RunProgram fail if the voice is refused.
  if (!sound::PlayVoice(*g_file)) platform::Halt(3);
  g_voice_end = m.clock.Nanos();
  platform::Delay(100);
}

TEST(AudioOutput, WavCaptureHoldsATuneAndSpeechAtTheirTimes) {
  const auto dir = testing_support::ScratchDir("capture-wav");
  const std::string path = (dir / "capture.wav").string();
  // 0.2 s of a 500 Hz sine at 10 kHz (time constant 156).
  const VocBuilder::Bytes file = VocBuilder::Concat(
      {VocBuilder::Header(), VocBuilder::Sound(156, VocBuilder::Sine(500, 10000, 2000)), VocBuilder::Terminator()});
  g_file = &file;
  {
    testing_support::TestMachine tm(testing_support::WithCard());
    platform::Machine& m = tm.machine();
    std::istringstream script("wait 100000\n");
    host::HeadlessHost headless(host::ScriptRunner(host::ParseScript(script)),
                                std::make_unique<host::WavWriter>(path, platform::kAudioRate));
    m.SetHost(&headless);
    ASSERT_EQ(platform::RunProgram(ToneThenSpeech), 0);
    // The host is declared after the machine and so destroyed first; the machine must let go of it
    // before that. The end of this block also destroys the WAV writer, before the file is read.
    m.SetHost(nullptr);
    headless.Finish(m);
  }
  const WavData w = ReadWav(path);
  std::filesystem::remove_all(dir);
  EXPECT_EQ(w.rate, 48000);
  EXPECT_EQ(w.channels, 1);
  EXPECT_EQ(w.bits, 16);
  auto index = [](std::uint64_t ns) { return static_cast<std::size_t>((ns - g_t0) * 48 / 1000000); };
  // The program's last 100 ms add 4800 samples after the voice; asking for 4000 leaves some slack.
  ASSERT_GE(w.samples.size(), index(g_voice_end) + 4000);
  // The tone: 100 ms to 300 ms.
  const std::size_t on = FirstNonZero(w.samples);
  EXPECT_NEAR(double(on), 4800.0, 2.0);
  EXPECT_NEAR(RisingCrossings(w.samples, on, on + 9600), 200, 1);
  // Nothing between the tone and the speech but the FM chip at rest.
  int quiet = 0;
  for (std::size_t i = 301 * 48; i < index(g_voice_start); ++i) quiet = std::max(quiet, std::abs(int(w.samples[i])));
  EXPECT_LT(quiet, 50);
  // The speech starts with PlayVoice, lasts 0.2 s, and sounds at 500 Hz.
  std::size_t speech = index(g_voice_start);
  while (speech < w.samples.size() && std::abs(int(w.samples[speech])) < 500) ++speech;
  EXPECT_NEAR(double(speech), double(index(g_voice_start)), 48.0);
  // 2000 samples at 10 kHz last 200 ms.
  EXPECT_NEAR(double(g_voice_end - g_voice_start) / 1e6, 200.0, 2.0);
  // 9000 samples stay inside the 9600 of the speech; they hold 93 whole periods.
  EXPECT_NEAR(RisingCrossings(w.samples, speech, speech + 9000), 500 * 9000 / 48000, 1);
  int after = 0;
  for (std::size_t i = index(g_voice_end) + 48; i < w.samples.size(); ++i)
    after = std::max(after, std::abs(int(w.samples[i])));
  EXPECT_LT(after, 50);
}

}  // namespace

namespace {

double Rms(const std::vector<std::int16_t>& s, std::size_t from, std::size_t to) {
  double e = 0;
  for (std::size_t i = from; i < to; ++i) e += double(s[i]) * s[i];
  return std::sqrt(e / double(to - from));
}

// The lag in [lo, hi] where the signal best matches itself.
std::size_t BestLag(const std::vector<std::int16_t>& s, std::size_t from, std::size_t n, std::size_t lo,
                    std::size_t hi) {
  std::size_t best = lo;
  double best_v = -1e300;
  for (std::size_t lag = lo; lag <= hi; ++lag) {
    double v = 0;
    // Reads up to sample from + n - 1 + hi, so the signal must reach beyond that. On equal sums
    // the shorter lag stays.
    for (std::size_t i = from; i < from + n; ++i) v += double(s[i]) * s[i + lag];
    if (v > best_v) best_v = v, best = lag;
  }
  return best;
}

TEST(AudioOutput, FmNoteSoundsAtItsPitchThenTheChipRests) {
  testing_support::TestMachine tm(testing_support::WithCard());
  platform::Machine& m = tm.machine();
  ASSERT_EQ(sound::FmInit(), 0);  // the component's own instrument
  // Throws away what was queued before the note, so that index 0 is the moment it starts.
  TakeAll(m);
  ASSERT_EQ(sound::FmNoteOn(0, 69, 127), 0);
  m.Advance(300 * kMs);
  std::vector<std::int16_t> s = TakeAll(m);
  ASSERT_GT(s.size(), 14400u);
  // Skips the first 100 ms, while the note may still be building up.
  EXPECT_GT(Rms(s, 4800, 14400), 500.0);
  // 440 Hz: a period of 109 samples at 48 kHz.
  EXPECT_NEAR(double(BestLag(s, 4800, 4800, 80, 140)), 48000.0 / 440.0, 1.5);
  ASSERT_EQ(sound::FmNoteOff(0, 69, 0), 0);
  // Three seconds let the released note die away; only the last 100 ms are then measured.
  m.Advance(3000 * kMs);
  s = TakeAll(m);
  EXPECT_LT(Rms(s, s.size() - 4800, s.size()), 1.0);
  EXPECT_TRUE(m.sound_card->fm.Resting());
  // An octave higher, played from rest, to show that a resting chip sounds again. The period
  // halves to about 54.5 samples.
  ASSERT_EQ(sound::FmNoteOn(0, 81, 127), 0);
  m.Advance(200 * kMs);
  s = TakeAll(m);
  EXPECT_FALSE(m.sound_card->fm.Resting());
  EXPECT_GT(Rms(s, 2400, 9600), 500.0);
  EXPECT_NEAR(double(BestLag(s, 2400, 4800, 40, 70)), 48000.0 / 880.0, 1.5);
}

}  // namespace
