// The speaker samples the build makes, played through the audio output,
// against the card's speech files of the same words.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <numbers>
#include <string>
#include <vector>

#include "sound/speaker_sample.h"
#include "sound/voc_file.h"
#include "tests/test_machine.h"

namespace {

// A file that can't be opened gives an empty vector instead of an error, so the test checks for
// that itself.
std::vector<std::uint8_t> ReadData(const std::string& name) {
  std::ifstream in(std::string(ANATOMY_DATA) + "/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Loudness of the speech band, in 10 ms frames.
std::vector<double> Envelope(const std::vector<double>& x, double rate) {
  // A high-pass at 300 Hz and two low-pass stages at 3500 Hz.
  const double hp = std::exp(-2 * std::numbers::pi * 300 / rate);
  const double lp = 1 - std::exp(-2 * std::numbers::pi * 3500 / rate);
  double prev = 0, h = 0, l1 = 0, l2 = 0;
  // Frames are counted in samples, 110 at 11 025 Hz, so sounds of different rates give envelopes
  // that can be compared frame by frame.
  const auto frame = static_cast<std::size_t>(rate / 100);
  std::vector<double> env;
  double sum = 0;
  for (std::size_t i = 0; i < x.size(); ++i) {
    h = hp * (h + x[i] - prev);
    prev = x[i];
    l1 += lp * (h - l1);
    l2 += lp * (l1 - l2);
    sum += l2 * l2;
    // A frame closes with its root mean square. Samples after the last full frame are dropped.
    if ((i + 1) % frame == 0) {
      env.push_back(std::sqrt(sum / static_cast<double>(frame)));
      sum = 0;
    }
  }
  return env;
}

std::vector<double> VoiceSamples(const std::vector<std::uint8_t>& voc, double& rate) {
  // Bytes 20 and 21 of the header hold the offset of the first block, low byte first; 1Ah, 00h
  // means 26. Step offsets count from there, not from the start of the file.
  const std::size_t first = voc[20] | (voc[21] << 8);
  const std::span<const std::uint8_t> blocks(voc.data() + first, voc.size() - first);
  const sound::VoicePlan plan = sound::ParseVoiceBlocks(blocks);
  std::vector<double> x;
  for (const sound::VoiceStep& s : plan.steps) {
    if (s.kind != sound::VoiceStep::Kind::kSamples) continue;
    // A time constant of 165 means 1 000 000 / 91, or about 10 989 Hz. The caller's rate is that
    // of the last sample block, and stays as it was if there is none.
    rate = 1e6 / (256 - s.time_constant);
    // Samples are unsigned around 128, so 0 becomes -1 and 255 just under 1.
    for (std::uint32_t i = 0; i < s.length; ++i) x.push_back((blocks[s.offset + i] - 128) / 128.0);
  }
  return x;
}

std::vector<double> SpeakerOutput(const std::vector<std::uint8_t>& sample) {
  testing_support::TestMachine tm;
  platform::Machine& m = tm.machine();
  m.speaker_sound.SetCone(true);
  // Empties the audio queue first, so that sound from before the sample does not delay its
  // envelope.
  m.audio.RenderUntil(m.clock.Nanos());
  std::vector<std::int16_t> out(m.audio.Queued());
  m.audio.Take(out.data(), out.size());
  sound::PlaySample({sample.data(), static_cast<std::uint16_t>(sample.size())});
  // Another 50 ms let the cone settle, so the end of the last word is rendered too.
  m.Advance(50'000'000);
  m.audio.RenderUntil(m.clock.Nanos());
  out.resize(m.audio.Queued());
  out.resize(m.audio.Take(out.data(), out.size()));
  return {out.begin(), out.end()};
}

// The best correlation of the two envelopes over shifts of up to 300 ms.
double Likeness(const std::vector<double>& a, const std::vector<double>& b) {
  double best = -1;
  for (int shift = -30; shift <= 30; ++shift) {
    std::vector<double> x, y;
    for (std::size_t i = 0; i < a.size(); ++i) {
      // Frame i of one envelope is paired with frame i + shift of the other, and frames without a
      // partner are left out.
      const long j = static_cast<long>(i) + shift;
      if (j >= 0 && j < static_cast<long>(b.size())) {
        x.push_back(a[i]);
        y.push_back(b[static_cast<std::size_t>(j)]);
      }
    }
    // An overlap of less than 20 frames, 200 ms, is too short to judge: a few frames can match by
    // chance.
    if (x.size() < 20) continue;
    double mx = 0, my = 0;
    for (std::size_t i = 0; i < x.size(); ++i) mx += x[i], my += y[i];
    mx /= static_cast<double>(x.size());
    my /= static_cast<double>(y.size());
    double sxy = 0, sxx = 0, syy = 0;
    for (std::size_t i = 0; i < x.size(); ++i) {
      sxy += (x[i] - mx) * (y[i] - my);
      sxx += (x[i] - mx) * (x[i] - mx);
      syy += (y[i] - my) * (y[i] - my);
    }
    // The correlation ignores level and offset, so the speaker and the card may differ in loudness
    // and still score 1 for the same shape.
    best = std::max(best, sxy / std::sqrt(sxx * syy));
  }
  return best;
}

TEST(SpeakerSpeech, SamplesFitThePlayerAndFollowTheSameWords) {
  struct Case {
    const char* sample;
    const char* same_words;
    const char* other_words;
  };
  // The two words change places between the cases, so each recording serves once as the match and
  // once as the counterexample.
  for (const Case c : {Case{"vt4.pcd", "tov.voc", "taut.voc"}, Case{"vt6.dts", "taut.voc", "tov.voc"}}) {
    const std::vector<std::uint8_t> sample = ReadData(c.sample);
    ASSERT_FALSE(sample.empty()) << c.sample;
    // Keeps the tick correction below 256. At 225 bytes a tick this also keeps the length within
    // the 16-bit size that PlaySample takes.
    EXPECT_LT(sample.size() / sound::kBytesPerTick, 256u) << c.sample;
    double rate_same = 0, rate_other = 0;
    const std::vector<double> same = VoiceSamples(ReadData(c.same_words), rate_same);
    const std::vector<double> other = VoiceSamples(ReadData(c.other_words), rate_other);
    ASSERT_FALSE(same.empty());
    // About as long as the card's speech of the same words.
    const double seconds = 8.0 * static_cast<double>(sample.size()) / 32770;
    EXPECT_NEAR(seconds, static_cast<double>(same.size()) / rate_same, 0.1) << c.sample;
    const std::vector<double> heard = Envelope(SpeakerOutput(sample), platform::kAudioRate);
    const double like_same = Likeness(heard, Envelope(same, rate_same));
    const double like_other = Likeness(heard, Envelope(other, rate_other));
    EXPECT_GT(like_same, 0.8) << c.sample;
    // The margin matters because two short spoken words may have similar envelopes; a high score
    // alone would not tell them apart.
    EXPECT_GT(like_same, like_other + 0.1) << c.sample;
    std::printf("%s: envelope likeness %.3f to %s, %.3f to %s\n", c.sample, like_same, c.same_words, like_other,
                c.other_words);
  }
}

}  // namespace
