// Talking to the card's ports at SbBase: DSP bytes in and out, FM registers.
#pragma once

#include <cstdint>
#include <optional>

namespace sound {

// The DSP's reset pulse at base+6: 1, held at least the 3 microseconds the
// DSP needs on any PC, then 0. Its AAh comes up to about 100 microseconds later.
void PulseDspReset(std::uint16_t base);
// Writes a byte to the DSP once it takes one (gives up after a while).
void DspWrite(std::uint8_t value);
// Reads a byte from the DSP once one waits (its data-available bit at
// base+0Eh); nothing if none comes within a millisecond or so.
std::optional<std::uint8_t> DspRead();
// Writes an FM register at base+8/base+9 with the chip's settle times.
void FmWriteRegister(std::uint8_t reg, std::uint8_t value);
std::uint8_t FmStatus();

}  // namespace sound
