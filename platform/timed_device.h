// A device with its own events on the clock (the timer, the sound card).
#pragma once

#include <cstdint>

namespace platform {

class TimedDevice {
 public:
  virtual ~TimedDevice() = default;
  // Time of the next event, or UINT64_MAX.
  virtual std::uint64_t NextEventNs() const = 0;
  virtual void RunUntil(std::uint64_t now_ns) = 0;
};

}  // namespace platform
