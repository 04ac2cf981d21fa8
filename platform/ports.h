// The I/O port space: IN and OUT dispatched to the devices of the PC.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace platform {

std::uint8_t InPort(std::uint16_t port);
void OutPort(std::uint16_t port, std::uint8_t value);

struct PortWrite {
  std::uint64_t time_ns;
  std::uint16_t port;
  std::uint8_t value;
};

// A device answering a range of ports.
struct PortDevice {
  std::uint16_t first;
  std::uint16_t last;
  std::function<std::uint8_t(std::uint16_t)> in;
  std::function<void(std::uint16_t, std::uint8_t)> out;
};

class PortBus {
 public:
  void Attach(PortDevice device) { devices_.push_back(std::move(device)); }
  void DetachRange(std::uint16_t first, std::uint16_t last);
  std::uint8_t In(std::uint16_t port) const;
  void Out(std::uint16_t port, std::uint8_t value, std::uint64_t now_ns);

  // Optional trace of every OUT, for tests.
  void StartTrace() {
    tracing_ = true;
    trace_.clear();
  }
  void StopTrace() { tracing_ = false; }
  const std::vector<PortWrite>& Trace() const { return trace_; }

 private:
  std::vector<PortDevice> devices_;
  bool tracing_ = false;
  std::vector<PortWrite> trace_;
};

}  // namespace platform
