// The one emulated clock of the PC, in nanoseconds since power-on.
#pragma once

#include <cstdint>

namespace platform {

// Documented costs of the operations that move the clock.
inline constexpr std::uint64_t kPortIoNs = 2400;      // one IN or OUT on the ISA bus
inline constexpr std::uint64_t kKeyPollNs = 5000;     // one keyboard status check
inline constexpr std::uint64_t kMemoryPollNs = 1000;  // one read of a BIOS data byte in a wait loop
inline constexpr std::uint64_t kBiosCallNs = 20000;   // one video or mouse BIOS call

class Clock {
 public:
  std::uint64_t Nanos() const { return ns_; }
  std::uint64_t Micros() const { return ns_ / 1000; }
  void Advance(std::uint64_t ns) { ns_ += ns; }
  void Set(std::uint64_t ns) { ns_ = ns; }

 private:
  std::uint64_t ns_ = 0;
};

}  // namespace platform
