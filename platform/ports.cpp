/*
 * Hands each port access to the first attached device whose range holds the port and that has a
 * callback for the direction, so the order of attaching decides overlaps. InPort and OutPort
 * advance the clock first, so events due by then happen before the device sees the access.
 */
#include "platform/ports.h"

#include <algorithm>

#include "platform/machine.h"

namespace platform {

// Both ends must match; a range that merely overlaps stays.
void PortBus::DetachRange(std::uint16_t first, std::uint16_t last) {
  devices_.erase(std::remove_if(devices_.begin(), devices_.end(),
                                [&](const PortDevice& d) { return d.first == first && d.last == last; }),
                 devices_.end());
}

std::uint8_t PortBus::In(std::uint16_t port) const {
  for (const PortDevice& d : devices_) {
    if (port >= d.first && port <= d.last && d.in) return d.in(port);
  }
  return 0xFF;  // nothing on the bus
}

void PortBus::Out(std::uint16_t port, std::uint8_t value, std::uint64_t now_ns) {
  // Recorded before the search, so writes no device takes are traced too.
  if (tracing_) trace_.push_back({now_ns, port, value});
  for (const PortDevice& d : devices_) {
    if (port >= d.first && port <= d.last && d.out) {
      d.out(port, value);
      return;
    }
  }
}

std::uint8_t InPort(std::uint16_t port) {
  Machine& m = Machine::Current();
  m.Advance(kPortIoNs);
  return m.ports.In(port);
}

void OutPort(std::uint16_t port, std::uint8_t value) {
  Machine& m = Machine::Current();
  m.Advance(kPortIoNs);
  m.ports.Out(port, value, m.clock.Nanos());
}

}  // namespace platform
