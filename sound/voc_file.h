// The data blocks of a Creative Voice File, read into the list of steps the
// voice component plays. Anything it cannot play is refused whole, and no
// byte past the end of the data is read.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace sound {

inline constexpr std::size_t kVocHeaderSize = 26;
inline constexpr std::string_view kVocSignature = "Creative Voice File\x1A";

struct VoiceStep {
  enum class Kind : std::uint8_t { kSamples, kSilence, kRepeatStart, kRepeatEnd };
  Kind kind;
  std::uint8_t time_constant = 0;  // sample period 256 - tc microseconds
  std::uint32_t offset = 0;        // samples: first byte, from the start of the blocks
  std::uint32_t length = 0;        // samples or silent samples
  std::uint16_t count = 0;         // repeat start: repeats after the first pass; FFFFh endless
};

enum class VocError : std::uint8_t {
  kNone,
  kCutShort,  // a block or its header runs past the data, or no terminator
  kUnknownBlock,
  kUnsupported,  // packed, stereo, 16-bit, or a rate the DSP cannot make
  kBadRepeat,    // nested, unopened, or a loop with nothing to play
};

struct VoicePlan {
  VocError error = VocError::kNone;
  std::vector<VoiceStep> steps;
  bool ok() const { return error == VocError::kNone; }
};

inline constexpr std::uint16_t kEndlessRepeat = 0xFFFF;

// Reads the blocks from the first data block to the terminator (type 0).
VoicePlan ParseVoiceBlocks(std::span<const std::uint8_t> blocks);

// Time constant of a sample rate, or -1 if the DSP cannot make it.
int TimeConstantOfRate(std::uint32_t rate_hz);

}  // namespace sound
