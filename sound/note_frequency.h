// Pitch and tempo arithmetic of the sequencer, in the run-time library's reals.
#pragma once

#include <cstdint>

namespace sound {

// 440 Hz times 2^((n - 57) / 12), to the nearest integer; 57 is A at 440 Hz.
std::uint32_t NoteFrequency(int n);
// Timer channel 0's divisor for a tick rate of `tempo` times the normal rate.
std::uint32_t TempoDivisor(double tempo);

}  // namespace sound
