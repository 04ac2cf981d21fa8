// Interrupt vector table, the interrupt flag and the interrupt controller.
#pragma once

#include <array>
#include <cstdint>

namespace platform {

class Machine;

// An interrupt handler is a plain procedure installed on a vector.
using InterruptHandler = void (*)();

inline constexpr std::uint8_t kVecTimer = 0x08;
inline constexpr std::uint8_t kVecCtrlBreak = 0x1B;
inline constexpr std::uint8_t kVecUserTick = 0x1C;

InterruptHandler GetIntVec(std::uint8_t vector);
void SetIntVec(std::uint8_t vector, InterruptHandler handler);
// Calls the handler on a vector, as the INT instruction does (no handler: nothing).
void CallInterrupt(std::uint8_t vector);

// CLI / STI. Requests that come while disabled are served at the STI.
void DisableInterrupts();
void EnableInterrupts();
bool InterruptsEnabled();

// The 8259 controller: lines 0..7 map to vectors 08h..0Fh; port 21h is the
// mask. A line taken stays in service until an end-of-interrupt; while it is,
// neither it nor any line below it (a higher number) is taken.
class InterruptController {
 public:
  // Answers ports 20h (commands; reads the requests or, after 0Bh, the lines
  // in service) and 21h (the mask) on the machine's bus.
  void AttachTo(Machine& m);
  static constexpr std::uint8_t VectorOf(int line) { return static_cast<std::uint8_t>(kVecTimer + line); }
  std::uint8_t Mask() const { return mask_; }
  void SetMask(std::uint8_t m) { mask_ = m; }
  void Raise(int line) { pending_ = static_cast<std::uint8_t>(pending_ | (1u << line)); }
  // A request that could be taken now.
  bool Pending() const;
  // Takes the highest-priority request that may come through, or -1.
  int Take();
  // The non-specific EOI (20h to port 20h): the highest line in service ends.
  void EndOfInterrupt();
  // The specific EOI (60h + line).
  void EndOfInterrupt(int line) { in_service_ = static_cast<std::uint8_t>(in_service_ & ~(1u << line)); }
  std::uint8_t InService() const { return in_service_; }
  std::uint8_t Requests() const { return pending_; }

 private:
  // Requests not masked and above every line in service.
  std::uint8_t Ready() const;
  std::uint8_t mask_ = 0;  // every line enabled, as the BIOS leaves it for the timer and keyboard
  std::uint8_t pending_ = 0;
  std::uint8_t in_service_ = 0;
  bool read_in_service_ = false;  // which register port 20h reads
};

class InterruptTable {
 public:
  InterruptTable();
  std::array<InterruptHandler, 256> vectors{};
  bool enabled = true;
};

}  // namespace platform
