// The 8253/8254 interval timer (ports 40h-43h): channel 0 ticks on
// interrupt line 0, channel 2 drives the speaker.
#pragma once

#include <cstdint>

#include "platform/timed_device.h"

namespace platform {

class Machine;

inline constexpr std::uint32_t kPitHz = 1193182;

class Pit final : public TimedDevice {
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

  // Answers ports 40h-43h on the machine's bus and schedules channel 0's
  // ticks, the first one a period after the machine's time.
  void AttachTo(Machine& m);
  // The end of channel 0's current period.
  std::uint64_t NextEventNs() const override { return next_tick_ns_; }
  // Ends channel 0's period when it is due, raising line 0.
  void RunUntil(std::uint64_t now_ns) override;
  std::uint64_t TickPeriodNs() const;

  // Start of the current period of channel 0, in PIT input cycles.
  std::uint64_t ch0_period_start_cycles = 0;
  std::uint64_t ch2_start_cycles = 0;

 private:
  void StartPeriod(std::uint64_t now_ns);
  Machine* m_ = nullptr;
  std::uint64_t next_tick_ns_ = 0;
};

// Converts between PIT input cycles and nanoseconds.
std::uint64_t PitCyclesToNs(std::uint64_t cycles);
std::uint64_t NsToPitCycles(std::uint64_t ns);

}  // namespace platform
