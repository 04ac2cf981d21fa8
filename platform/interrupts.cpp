/*
 * Models interrupt delivery: a controller holds request, in-service and mask bits, one per line,
 * and a table maps vectors to plain procedures. A raised line waits as a request until
 * Machine::ServeInterrupts takes it, then stays in service until an end-of-interrupt. The free
 * functions act on the current machine, so one must exist.
 */
#include "platform/interrupts.h"

#include "platform/machine.h"

namespace platform {

InterruptTable::InterruptTable() { vectors.fill(nullptr); }

std::uint8_t InterruptController::Ready() const {
  std::uint8_t ready = 0;
  for (int line = 0; line < 8; ++line) {
    const auto bit = static_cast<std::uint8_t>(1u << line);
    if (in_service_ & bit) break;
    if (pending_ & ~mask_ & bit) ready |= bit;
  }
  return ready;
}

bool InterruptController::Pending() const { return Ready() != 0; }

int InterruptController::Take() {
  const std::uint8_t ready = Ready();
  for (int line = 0; line < 8; ++line) {
    const auto bit = static_cast<std::uint8_t>(1u << line);
    if (ready & bit) {
      // Clearing the request here lets the same line be raised again during its service and wait
      // for the next turn.
      pending_ = static_cast<std::uint8_t>(pending_ & ~bit);
      in_service_ |= bit;
      return line;
    }
  }
  return -1;
}

void InterruptController::EndOfInterrupt() {
  for (int line = 0; line < 8; ++line) {
    if (in_service_ & (1u << line)) return EndOfInterrupt(line);
  }
}

void InterruptController::AttachTo(Machine& m) {
  m.ports.Attach({0x20, 0x21,
                  [this](std::uint16_t p) {
                    if (p == 0x21) return Mask();
                    return read_in_service_ ? InService() : Requests();
                  },
                  [this, &m](std::uint16_t p, std::uint8_t v) {
                    if (p == 0x21) {
                      SetMask(v);
                    } else if (v == 0x20) {
                      EndOfInterrupt();
                    } else if ((v & 0xF8) == 0x60) {
                      EndOfInterrupt(v & 7);
                    } else if (v == 0x0A || v == 0x0B) {
                      read_in_service_ = v == 0x0B;
                      return;
                    } else {
                      return;
                    }
                    m.ServeInterrupts();  // a request held back comes through now
                  }});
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
  // The flag must be set first, since ServeInterrupts returns at once while it is clear.
  m.ints.enabled = true;
  m.ServeInterrupts();
}

bool InterruptsEnabled() { return Machine::Current().ints.enabled; }

}  // namespace platform
