// The program's FM instrument table: 43 records of 16 bytes.
#pragma once

#include <cstdint>
#include <span>

namespace sound {

inline constexpr std::size_t kInstrumentCount = 43;

std::span<const std::uint8_t> ProgramInstruments();

}  // namespace sound
