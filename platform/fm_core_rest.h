// The Nuked OPL3 core while it is silent: what stays still and what runs on.
#pragma once

#include <cstdint>

struct _opl3_chip;

namespace platform {

// Every operator keyed off with its envelope fully decayed.
bool CoreSilent(const _opl3_chip& chip);
// No register write waits in the core's own queue.
bool CoreQueueEmpty(const _opl3_chip& chip);
// Brings a silent core forward by `samples` output samples, leaving it as
// clocking it sample by sample would (the output of those samples is zero).
void AdvanceSilentCore(_opl3_chip& chip, std::uint64_t samples);

}  // namespace platform
