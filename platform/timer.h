// The 8253/8254 interval timer (ports 40h-43h), the speaker gate (port 61h)
// and the BIOS tick count in the BIOS data area.
#pragma once

#include <cstdint>

namespace platform {

inline constexpr std::uint32_t kPitHz = 1193182;
inline constexpr std::uint32_t kTicksPerDay = 0x1800B0;

class Pit {
 public:
  struct Channel {
    std::uint32_t divisor = 65536;  // 0 written means 65536
    std::uint8_t mode = 3;
    std::uint8_t access = 3;  // 1 low, 2 high, 3 low then high
    bool next_is_high = false;
    std::uint16_t latch = 0;
    bool latched = false;
    bool read_high = false;
    std::uint16_t pending_low = 0;
    bool control_written = false;  // the next count starts the counter afresh
  };
  Channel ch[3];

  std::uint8_t PortIn(std::uint16_t port, std::uint64_t now_ns);
  // The count a read gives `cycles` input clocks after the count was loaded.
  static std::uint32_t CountAt(const Channel& c, std::uint64_t cycles);
  // Returns true when channel 0's divisor changed.
  bool PortOut(std::uint16_t port, std::uint8_t value, std::uint64_t now_ns);

  // Start of the current period of channel 0, in PIT input cycles.
  std::uint64_t ch0_period_start_cycles = 0;
  std::uint64_t ch2_start_cycles = 0;
};

// Converts between PIT input cycles and nanoseconds.
std::uint64_t PitCyclesToNs(std::uint64_t cycles);
std::uint64_t NsToPitCycles(std::uint64_t ns);

// BIOS data area: 0040:006C (32-bit tick count) and 0040:0070 (midnight flag).
struct BiosData {
  std::uint32_t tick_count = 0;
  std::uint8_t midnight = 0;
};

// Reads of the BIOS data area as a wait loop does them (each costs a memory poll).
std::uint32_t BiosTickCount();
std::uint8_t BiosTickByte();
std::uint8_t BiosMidnightFlag();
void SetBiosTickCount(std::uint32_t count);
void SetBiosMidnightFlag(std::uint8_t flag);

// Port 61h: bit 0 gates timer channel 2, bit 1 drives the speaker.
struct SpeakerPort {
  std::uint8_t value = 0;
  bool Gate() const { return value & 1; }
  bool Data() const { return value & 2; }
};

}  // namespace platform
