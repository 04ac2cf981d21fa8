// Interrupt vector table, the interrupt flag and the interrupt controller.
#pragma once

#include <array>
#include <cstdint>

namespace platform {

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

// The 8259 controller: lines 0..7 map to vectors 08h..0Fh; port 21h is the mask.
class InterruptController {
 public:
  std::uint8_t Mask() const { return mask_; }
  void SetMask(std::uint8_t m) { mask_ = m; }
  void Raise(int line) { pending_ = static_cast<std::uint8_t>(pending_ | (1u << line)); }
  bool Pending() const { return (pending_ & ~mask_) != 0; }
  // Takes the highest-priority unmasked pending line, or -1.
  int Take();
  void EndOfInterrupt() { eois_++; }
  std::uint32_t EoiCount() const { return eois_; }

 private:
  std::uint8_t mask_ = 0;  // every line enabled, as the BIOS leaves it for the timer and keyboard
  std::uint8_t pending_ = 0;
  std::uint32_t eois_ = 0;
};

class InterruptTable {
 public:
  InterruptTable();
  std::array<InterruptHandler, 256> vectors{};
  bool enabled = true;
};

}  // namespace platform
