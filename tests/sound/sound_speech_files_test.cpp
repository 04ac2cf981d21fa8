/*
 * Checks the card's speech files twice: first by parsing their blocks and measuring rate, length
 * and loudness, then by playing them on an emulated machine with a card. The length worked out
 * from the blocks is the yardstick for the time that playing takes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>

#include "sound/voc_file.h"
#include "sound/voice.h"
#include "tests/sound_fixture.h"

namespace {

using testing_support::SoundTest;

std::vector<std::uint8_t> ReadData(const std::string& name) {
  std::ifstream in(std::string(ANATOMY_DATA) + "/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class SpeechFiles : public SoundTest {};

TEST_F(SpeechFiles, AreVoiceFilesOfClearSpeechThatPlay) {
  for (const char* name : {"tov.voc", "taut.voc"}) {
    const std::vector<std::uint8_t> file = ReadData(name);
    // The header has to be complete before its signature and the block offset at bytes 20 and 21
    // are read.
    ASSERT_GT(file.size(), sound::kVocHeaderSize) << name;
    EXPECT_TRUE(std::equal(sound::kVocSignature.begin(), sound::kVocSignature.end(), file.begin())) << name;
    const std::size_t first = file[20] | (file[21] << 8);
    const sound::VoicePlan plan = sound::ParseVoiceBlocks(std::span(file).subspan(first));
    ASSERT_TRUE(plan.ok()) << name;
    double seconds = 0, energy = 0;
    std::size_t samples = 0;
    for (const sound::VoiceStep& s : plan.steps) {
      ASSERT_EQ(s.kind, sound::VoiceStep::Kind::kSamples) << name;
      // The rate follows from a whole-number divisor, so 11 025 can't be met exactly: 165 gives 10
      // 989 and 166 gives 11 111.
      EXPECT_NEAR(1e6 / (256 - s.time_constant), 11025, 200) << name;
      seconds += s.length * (256 - s.time_constant) / 1e6;
      for (std::uint32_t i = 0; i < s.length; ++i) {
        const double v = file[first + s.offset + i] - 128.0;
        energy += v * v;
      }
      samples += s.length;
    }
    EXPECT_GT(seconds, 0.3) << name;
    EXPECT_LT(seconds, 1.5) << name;
    // Loud enough to use the 8 bits: RMS of at least 10 steps.
    EXPECT_GT(std::sqrt(energy / double(samples)), 10.0) << name;

    // Each file gets a new machine, and the card is set up before the voice driver that uses it.
    platform::Machine& m = Start(testing_support::WithCard());
    sound::InitSoundCard();
    sound::InitVoice();
    const std::uint64_t t0 = m.clock.Nanos();
    EXPECT_TRUE(sound::PlayVoice(file)) << name;
    // PlayVoice returns when the speech has ended, so the machine's clock must have moved on by
    // the length of the samples.
    EXPECT_NEAR(double(m.clock.Nanos() - t0) / 1e9, seconds, 0.01) << name;
  }
}

}  // namespace
