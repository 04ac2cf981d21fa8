#include "platform/fm_core_rest.h"

extern "C" {
#include <adplug/nukedopl.h>
}

#include <array>

namespace platform {
namespace {

// The core's resampling step (its RSM_FRAC) and its frequency multipliers.
constexpr std::int64_t kResampleOne = 1 << 10;
constexpr std::array<std::uint32_t, 16> kMult = {1, 2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 20, 24, 24, 30, 30};
// Output samples clocked for real at the end of a rest, so that the values
// derived from the last samples (feedback, mix, interpolation) are the core's own.
constexpr std::uint64_t kReplaySamples = 8;

// The phase step of one operator at vibrato position `vibpos`, as the core takes it.
std::uint32_t PhaseStep(const opl3_slot& slot, const opl3_chip& chip, std::uint8_t vibpos) {
  std::uint16_t f_num = slot.channel->f_num;
  if (slot.reg_vib) {
    auto range = static_cast<std::int8_t>((f_num >> 7) & 7);
    if (!(vibpos & 3)) {
      range = 0;
    } else if (vibpos & 1) {
      range = static_cast<std::int8_t>(range >> 1);
    }
    range = static_cast<std::int8_t>(range >> chip.vibshift);
    if (vibpos & 4) range = static_cast<std::int8_t>(-range);
    f_num = static_cast<std::uint16_t>(f_num + range);
  }
  const std::uint32_t basefreq = static_cast<std::uint32_t>(f_num << slot.channel->block) >> 1;
  return (basefreq * kMult[slot.reg_mult]) >> 1;
}

// Native samples the core computes for `outputs` output samples.
std::uint64_t NativeSamples(const opl3_chip& chip, std::uint64_t outputs) {
  if (outputs == 0) return 0;
  return (static_cast<std::uint64_t>(chip.samplecnt) + kResampleOne * (outputs - 1)) /
         static_cast<std::uint64_t>(chip.rateratio);
}

// Moves the free-running parts of a silent core on by `native` samples. What
// depends only on the last few samples is left to the samples clocked after.
void Jump(opl3_chip& chip, std::uint64_t outputs, std::uint64_t native) {
  const std::uint64_t t0 = chip.timer;
  // Phases, piece by piece between the steps of the vibrato position.
  std::uint64_t t = t0;
  std::uint64_t left = native;
  std::uint8_t vibpos = chip.vibpos;
  while (left > 0) {
    const std::uint64_t len = std::min<std::uint64_t>(left, 1024 - (t & 0x3ff));
    for (opl3_slot& slot : chip.slot) {
      slot.pg_phase += static_cast<std::uint32_t>(PhaseStep(slot, chip, vibpos) * len);
    }
    t += len;
    left -= len;
    if ((t & 0x3ff) == 0) vibpos = (vibpos + 1) & 7;
  }
  chip.vibpos = vibpos;
  const auto tremolo_steps = static_cast<std::uint32_t>(((t0 + native) / 64 - t0 / 64) % 210);
  chip.tremolopos = static_cast<std::uint8_t>((chip.tremolopos + tremolo_steps) % 210);
  chip.tremolo =
      static_cast<std::uint8_t>((chip.tremolopos < 105 ? chip.tremolopos : 210 - chip.tremolopos) >> chip.tremoloshift);
  for (std::uint64_t i = 0; i < native; ++i) {
    if (chip.noise & 1) chip.noise ^= 0x800302;
    chip.noise >>= 1;
  }
  chip.timer = static_cast<std::uint16_t>(t0 + native);
  chip.writebuf_samplecnt += native;
  chip.samplecnt =
      static_cast<std::int32_t>(chip.samplecnt + kResampleOne * static_cast<std::int64_t>(outputs) -
                                static_cast<std::int64_t>(chip.rateratio) * static_cast<std::int64_t>(native));
}

}  // namespace

bool CoreSilent(const opl3_chip& chip) {
  for (const opl3_slot& slot : chip.slot) {
    if (slot.key != 0 || slot.eg_rout != 0x1ff) return false;
  }
  return true;
}

bool CoreQueueEmpty(const opl3_chip& chip) { return !(chip.writebuf[chip.writebuf_cur].reg & 0x200); }

void AdvanceSilentCore(opl3_chip& chip, std::uint64_t samples) {
  std::uint64_t jump = samples > kReplaySamples ? samples - kReplaySamples : 0;
  // An operator that does not move holds its sign bits in a cycle of 1 or 3
  // samples through its feedback: jump a whole number of such cycles.
  while (jump > 0 && NativeSamples(chip, jump) % 3 != 0) --jump;
  if (jump > 0) Jump(chip, jump, NativeSamples(chip, jump));
  Bit16s discard[2];
  for (std::uint64_t i = jump; i < samples; ++i) OPL3_GenerateResampled(&chip, discard);
}

}  // namespace platform
