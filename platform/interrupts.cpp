#include "platform/interrupts.h"

#include "platform/machine.h"

namespace platform {

InterruptTable::InterruptTable() { vectors.fill(nullptr); }

int InterruptController::Take() {
  const std::uint8_t ready = static_cast<std::uint8_t>(pending_ & ~mask_);
  for (int line = 0; line < 8; ++line) {
    if (ready & (1u << line)) {
      pending_ = static_cast<std::uint8_t>(pending_ & ~(1u << line));
      return line;
    }
  }
  return -1;
}

InterruptHandler GetIntVec(std::uint8_t vector) { return Machine::Current().ints.vectors[vector]; }

void SetIntVec(std::uint8_t vector, InterruptHandler handler) { Machine::Current().ints.vectors[vector] = handler; }

void CallInterrupt(std::uint8_t vector) {
  InterruptHandler h = Machine::Current().ints.vectors[vector];
  if (h) h();
}

void DisableInterrupts() { Machine::Current().ints.enabled = false; }

void EnableInterrupts() {
  Machine& m = Machine::Current();
  m.ints.enabled = true;
  m.ServeInterrupts();
}

bool InterruptsEnabled() { return Machine::Current().ints.enabled; }

}  // namespace platform
