// The BIOS data area: 0040:006C (32-bit tick count) and 0040:0070 (midnight
// flag), kept by the BIOS's timer interrupt.
#pragma once

#include <cstdint>

namespace platform {

class Machine;

inline constexpr std::uint32_t kTicksPerDay = 0x1800B0;

struct BiosData {
  std::uint32_t tick_count = 0;
  std::uint8_t midnight = 0;
  // Power-on: the tick count follows the machine's time of day, and the
  // BIOS's handler goes on the timer's vector.
  void Start(Machine& m);
};

// Reads of the BIOS data area as a wait loop does them (each costs a memory poll).
std::uint32_t BiosTickCount();
std::uint8_t BiosTickByte();
std::uint8_t BiosMidnightFlag();
void SetBiosTickCount(std::uint32_t count);
void SetBiosMidnightFlag(std::uint8_t flag);

}  // namespace platform
