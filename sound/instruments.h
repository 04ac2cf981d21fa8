// The program's FM instruments: 43 records of 16 bytes in the layout the FM
// component takes (bytes 0-10 register values, 11-15 zero).
#pragma once

#include <array>
#include <cstdint>

namespace sound {

inline constexpr int kInstrumentCount = 43;
inline constexpr int kInstrumentSize = 16;

using TInstrument = std::array<std::uint8_t, kInstrumentSize>;
using TInstrumentTable = std::array<TInstrument, kInstrumentCount>;

// The table handed to FmSetInstruments.
const TInstrumentTable& MusicInstruments();

}  // namespace sound
