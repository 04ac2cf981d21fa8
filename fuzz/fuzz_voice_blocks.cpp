// The voice file block reader on any bytes: it must never read past them, and
// what it accepts must lie inside them.
#include <cstddef>
#include <cstdint>
#include <span>

#include "sound/voc_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  const sound::VoicePlan plan = sound::ParseVoiceBlocks(bytes);
  if (!plan.ok()) {
    if (!plan.steps.empty()) __builtin_trap();
    return 0;
  }
  int open = 0;
  for (const sound::VoiceStep& s : plan.steps) {
    switch (s.kind) {
      case sound::VoiceStep::Kind::kSamples:
        if (s.length == 0 || s.offset > size || s.length > size - s.offset) __builtin_trap();
        break;
      case sound::VoiceStep::Kind::kSilence:
        if (s.length == 0 || s.length > 65536) __builtin_trap();
        break;
      case sound::VoiceStep::Kind::kRepeatStart:
        if (++open > 1) __builtin_trap();
        break;
      case sound::VoiceStep::Kind::kRepeatEnd:
        if (--open < 0) __builtin_trap();
        break;
    }
  }
  return 0;
}
