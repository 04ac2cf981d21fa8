// Talking to the card's ports at SbBase: DSP bytes in and out, FM registers.
#pragma once

#include <cstdint>
#include <optional>

namespace sound {

// Writes a byte to the DSP once it takes one (gives up after a while).
void DspWrite(std::uint8_t value);
// Reads a byte from the DSP once one waits; nothing if none comes.
std::optional<std::uint8_t> DspRead();
// Writes an FM register at base+8/base+9 with the chip's settle times.
void FmWriteRegister(std::uint8_t reg, std::uint8_t value);
std::uint8_t FmStatus();

}  // namespace sound
