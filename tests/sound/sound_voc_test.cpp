/*
 * Feeds hand-built voice blocks to ParseVoiceBlocks and checks the plan of steps it returns. One
 * table sorts data into accepted and refused with the error for each, a second test looks inside
 * the steps of a mixed sequence, and the last converts rates to the card's time constant. The data
 * starts at the first block, with no file header before it.
 */
#include <gtest/gtest.h>

#include "sound/voc_file.h"
#include "tests/voc_builder.h"

namespace {

using sound::ParseVoiceBlocks;
using sound::VocError;
using Kind = sound::VoiceStep::Kind;
using testing_support::VocBuilder;
using Bytes = VocBuilder::Bytes;

Bytes Blk(std::uint8_t type, const Bytes& body) {
  Bytes out;
  VocBuilder::Block(out, type, body);
  return out;
}

Bytes Cat(std::initializer_list<Bytes> parts) { return VocBuilder::Concat(parts); }

const Bytes kEnd = {0};
const Bytes kThree = Blk(1, {156, 0, 1, 2, 3});

TEST(VoiceBlocks, AcceptedAndRefusedData) {
  struct Case {
    const char* what;
    // A block is a type byte, a three-byte size with the low byte first, then the body. {1, 5, 0}
    // therefore ends inside the size, and {1, 100, 0, 0, ...} promises 100 bytes but holds four.
    Bytes data;
    VocError error;
    std::size_t steps;
  } cases[] = {
      {"terminator only", kEnd, VocError::kNone, 0},
      {"one sound block", Cat({kThree, kEnd}), VocError::kNone, 1},
      {"marker and text are passed over", Cat({Blk(4, {1, 0}), Blk(5, {'h', 'i', 0}), kThree, kEnd}), VocError::kNone,
       1},
      {"silence", Cat({Blk(3, {99, 0, 156}), kEnd}), VocError::kNone, 1},
      {"repeat around sound", Cat({Blk(6, {2, 0}), kThree, Blk(7, {}), kEnd}), VocError::kNone, 3},
      {"a repeat left open plays once", Cat({Blk(6, {2, 0}), kThree, kEnd}), VocError::kNone, 2},
      {"empty", {}, VocError::kCutShort, 0},
      {"no terminator", kThree, VocError::kCutShort, 0},
      {"block header cut", {1, 5, 0}, VocError::kCutShort, 0},
      {"block body cut", Bytes{1, 100, 0, 0, 156, 0, 1, 2}, VocError::kCutShort, 0},
      {"size near 16 MB", Bytes{1, 0xFF, 0xFF, 0xFF, 156, 0, 0}, VocError::kCutShort, 0},
      {"sound block without its packing byte", Cat({Blk(1, {156}), kEnd}), VocError::kCutShort, 0},
      {"silence too short", Cat({Blk(3, {1, 0}), kEnd}), VocError::kCutShort, 0},
      {"unknown block", Cat({Blk(0x0A, {1, 2}), kEnd}), VocError::kUnknownBlock, 0},
      {"unknown block after good ones", Cat({kThree, Blk(0x42, {}), kEnd}), VocError::kUnknownBlock, 0},
      {"packed samples", Cat({Blk(1, {156, 1, 1, 2}), kEnd}), VocError::kUnsupported, 0},
      {"continuation with no rate", Cat({Blk(2, {1, 2}), kEnd}), VocError::kUnsupported, 0},
      {"extended stereo", Cat({Blk(8, {0, 0xA6, 0, 1}), kThree, kEnd}), VocError::kUnsupported, 0},
      {"new format 16-bit", Cat({Blk(9, {0x11, 0x2B, 0, 0, 16, 1, 0, 0, 0, 0, 0, 0, 1, 2}), kEnd}),
       VocError::kUnsupported, 0},
      {"new format stereo", Cat({Blk(9, {0x11, 0x2B, 0, 0, 8, 2, 0, 0, 0, 0, 0, 0, 1, 2}), kEnd}),
       VocError::kUnsupported, 0},
      {"new format rate 0", Cat({Blk(9, {0, 0, 0, 0, 8, 1, 0, 0, 0, 0, 0, 0, 1, 2}), kEnd}), VocError::kUnsupported, 0},
      {"repeat end without start", Cat({kThree, Blk(7, {}), kEnd}), VocError::kBadRepeat, 0},
      {"nested repeat", Cat({Blk(6, {1, 0}), Blk(6, {1, 0}), kThree, Blk(7, {}), kEnd}), VocError::kBadRepeat, 0},
      {"endless loop of nothing", Cat({Blk(6, {0xFF, 0xFF}), Blk(4, {1, 0}), Blk(7, {}), kEnd}), VocError::kBadRepeat,
       0},
  };
  for (const Case& c : cases) {
    const sound::VoicePlan p = ParseVoiceBlocks(c.data);
    EXPECT_EQ(p.error, c.error) << c.what;
    // Refused data has no steps, even when good blocks came before the bad one. For accepted data
    // this counts plan entries, not what is heard: the open repeat plays once and still has two.
    EXPECT_EQ(p.steps.size(), c.steps) << c.what;
  }
}

TEST(VoiceBlocks, StepsCarryRateOffsetAndLength) {
  // Silence stores its length less one: 0x270F is 9999, giving 10000. 0x2B11 is the 11025 Hz of
  // the new-format block, and the extended block carries its time constant in the high byte of
  // 0xA600.
  const Bytes data =
      Cat({Blk(1, {165, 0, 10, 11, 12}), Blk(2, {13, 14}), Blk(3, {0x0F, 0x27, 100}), Blk(8, {0x00, 0xA6, 0, 0}),
           Blk(1, {1, 0, 20}), Blk(9, {0x11, 0x2B, 0, 0, 8, 1, 0, 0, 0, 0, 0, 0, 30, 31}), kEnd});
  const sound::VoicePlan p = ParseVoiceBlocks(data);
  ASSERT_TRUE(p.ok());
  ASSERT_EQ(p.steps.size(), 5u);
  struct Want {
    Kind kind;
    int tc;
    std::uint32_t length;
    std::uint8_t first;
  } want[] = {
      {Kind::kSamples, 165, 3, 10},
      {Kind::kSamples, 165, 2, 13},  // continues at the last rate
      {Kind::kSilence, 100, 10000, 0},
      {Kind::kSamples, 0xA6, 1, 20},  // rate from the extended block, not the 1 in the block
      {Kind::kSamples, 165, 2, 30},   // 11025 Hz: period 91 us
  };
  for (std::size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(p.steps[i].kind, want[i].kind) << i;
    EXPECT_EQ(p.steps[i].time_constant, want[i].tc) << i;
    EXPECT_EQ(p.steps[i].length, want[i].length) << i;
    // Silence has no sample bytes to look up. For samples the offset counts from the start of the
    // block data.
    if (want[i].kind == Kind::kSamples) {
      EXPECT_EQ(data[p.steps[i].offset], want[i].first) << i;
    }
  }
}

TEST(VoiceBlocks, TimeConstantOfRate) {
  struct Case {
    std::uint32_t rate;
    int tc;
  } cases[] = {{10000, 156}, {11025, 165}, {22050, 211}, {3906, 0}, {1000000, 255}, {3000, -1}, {0, -1}, {2000000, -1}};
  // The constant is 256 less the period in whole microseconds: 11025 Hz is 90.7, rounded to 91,
  // giving 165. 3906 Hz just fits with 256 us and constant 0; 3000 Hz needs 333 us, which a byte
  // cannot hold, so it gives -1 as rate 0 does.
  for (const Case& c : cases) EXPECT_EQ(sound::TimeConstantOfRate(c.rate), c.tc) << c.rate;
}

}  // namespace
