/*
 * Turns the chained blocks of a VOC sound into a flat list of steps: samples, silences and repeat
 * marks. ParseVoiceBlocks walks from block to block, carrying the last sample rate, a pending type
 * 8 time constant and the state of an open repeat. Sample steps hold offsets into the input, not
 * copies, so the plan is of use only together with the same bytes. The first error ends the walk
 * and empties the list.
 */
#include "sound/voc_file.h"

#include <optional>

namespace sound {
namespace {

// Reads a little-endian number from its highest byte down; the caller has checked that the bytes
// are there.
std::uint32_t Le(std::span<const std::uint8_t> b, std::size_t at, int bytes) {
  std::uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | b[at + static_cast<std::size_t>(i)];
  return v;
}

}  // namespace

int TimeConstantOfRate(std::uint32_t rate_hz) {
  if (rate_hz == 0 || rate_hz > 1000000) return -1;
  // The period is rounded to whole microseconds: 8000 Hz gives 125 and the time constant 131.
  // Below about 3900 Hz it passes 256 and the rate is refused.
  const std::uint32_t period_us = (1000000u + rate_hz / 2) / rate_hz;
  if (period_us < 1 || period_us > 256) return -1;
  return static_cast<int>(256 - period_us);
}

VoicePlan ParseVoiceBlocks(std::span<const std::uint8_t> blocks) {
  VoicePlan plan;
  auto fail = [&](VocError e) {
    plan.error = e;
    plan.steps.clear();
    return plan;
  };
  std::size_t pos = 0;
  int rate = -1;      // time constant of the last sound block, for type 2
  int extended = -1;  // time constant from a type 8 block
  std::optional<std::size_t> open_repeat;
  bool sound_in_repeat = false;

  auto add_samples = [&](std::uint8_t tc, std::size_t offset, std::size_t length) {
    // The rate is kept even when the block has no samples, so a type 2 block after it can still
    // use it.
    rate = tc;
    if (length > 0) {
      plan.steps.push_back(
          {VoiceStep::Kind::kSamples, tc, static_cast<std::uint32_t>(offset), static_cast<std::uint32_t>(length), 0});
      sound_in_repeat = true;
    }
  };

  while (true) {
    // The list has to end with a type 0 block; running out of bytes first is an error.
    if (pos >= blocks.size()) return fail(VocError::kCutShort);
    const std::uint8_t type = blocks[pos];
    if (type == 0) break;
    if (blocks.size() - pos < 4) return fail(VocError::kCutShort);
    const std::size_t size = Le(blocks, pos + 1, 3);
    const std::size_t body = pos + 4;
    // From here the whole body is known to be present, so the cases need only compare size with
    // the fields they read.
    if (blocks.size() - body < size) return fail(VocError::kCutShort);
    switch (type) {
      case 1: {  // sound data: time constant, packing, samples
        if (size < 2) return fail(VocError::kCutShort);
        std::uint8_t tc = blocks[body];
        if (blocks[body + 1] != 0) return fail(VocError::kUnsupported);
        if (extended >= 0) tc = static_cast<std::uint8_t>(extended);
        // Used up by this block alone; types 2 and 9 in between leave it pending.
        extended = -1;
        add_samples(tc, body + 2, size - 2);
        break;
      }
      case 2:  // more samples at the last rate
        if (rate < 0) return fail(VocError::kUnsupported);
        add_samples(static_cast<std::uint8_t>(rate), body, size);
        break;
      case 3:  // silence: length - 1, time constant
        if (size < 3) return fail(VocError::kCutShort);
        // The stored length is one less than the real one, so FFFFh becomes 65536, which needs
        // more than 16 bits.
        plan.steps.push_back({VoiceStep::Kind::kSilence, blocks[body + 2], 0, Le(blocks, body, 2) + 1u, 0});
        sound_in_repeat = true;
        break;
      case 4:  // marker
        if (size < 2) return fail(VocError::kCutShort);
        break;
      case 5:  // text
        break;
      case 6:  // repeat start
        if (size < 2) return fail(VocError::kCutShort);
        if (open_repeat) return fail(VocError::kBadRepeat);
        open_repeat = plan.steps.size();
        sound_in_repeat = false;
        plan.steps.push_back({VoiceStep::Kind::kRepeatStart, 0, 0, 0, static_cast<std::uint16_t>(Le(blocks, body, 2))});
        break;
      case 7:  // repeat end
        // Repeats do not nest, and one without samples or silence inside is refused.
        if (!open_repeat || !sound_in_repeat) return fail(VocError::kBadRepeat);
        open_repeat.reset();
        plan.steps.push_back({VoiceStep::Kind::kRepeatEnd, 0, 0, 0, 0});
        break;
      case 8: {  // extended: 16-bit time constant, packing, mode; applies to the next type 1
        if (size < 4) return fail(VocError::kCutShort);
        if (blocks[body + 2] != 0 || blocks[body + 3] != 0) return fail(VocError::kUnsupported);
        // The high byte is on the scale of the 8-bit constant: 8300h gives 83h, or 131, the value
        // for 8000 Hz.
        extended = static_cast<int>(Le(blocks, body, 2) >> 8);
        break;
      }
      case 9: {  // sound data with rate, bits, channels, codec
        if (size < 12) return fail(VocError::kCutShort);
        const int tc = TimeConstantOfRate(Le(blocks, body, 4));
        // Accepts just 8-bit mono with codec 0.
        if (tc < 0 || blocks[body + 4] != 8 || blocks[body + 5] != 1 || Le(blocks, body + 6, 2) != 0) {
          return fail(VocError::kUnsupported);
        }
        add_samples(static_cast<std::uint8_t>(tc), body + 12, size - 12);
        break;
      }
      default:
        return fail(VocError::kUnknownBlock);
    }
    pos = body + size;
  }
  // A repeat left open at the end is accepted as long as it holds some sound.
  if (open_repeat && !sound_in_repeat) return fail(VocError::kBadRepeat);
  return plan;
}

}  // namespace sound
