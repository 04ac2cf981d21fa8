// A tone on the PC speaker: timer channel 2 as a square wave with the gate
// and the data line of port 61h on.
#pragma once

#include <cstdint>

namespace sound {

inline constexpr std::uint32_t kTimerInputHz = 1193180;

// Timer channel 2's divisor for a tone of `hz` (written as 0 when it is 65536 or more).
constexpr std::uint32_t SpeakerDivisor(std::uint32_t hz) { return kTimerInputHz / hz; }

void SpeakerToneOn(std::uint32_t hz);
void SpeakerToneOff();

}  // namespace sound
