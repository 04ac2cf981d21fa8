/*
 * Keeps the BIOS tick count and midnight flag in the current machine: the timer interrupt moves
 * them on, and the program reads and sets them through the free functions.
 */
#include "platform/bios_data.h"

#include "platform/machine.h"

namespace platform {
namespace {
// The BIOS's timer interrupt: count the tick, flag midnight, call 1Ch, EOI.
void BiosTimerHandler() {
  Machine& m = Machine::Current();
  m.bios.tick_count++;
  if (m.bios.tick_count >= kTicksPerDay) {
    m.bios.tick_count = 0;
    m.bios.midnight = 1;
  }
  CallInterrupt(kVecUserTick);
  m.pic.EndOfInterrupt();
}
}  // namespace

void BiosData::Start(Machine& m) {
  m.ints.vectors[kVecTimer] = BiosTimerHandler;
  // The remainder keeps the count below kTicksPerDay, the range the handler's wrap relies on.
  tick_count = static_cast<std::uint32_t>(NsToPitCycles(m.clock.Nanos()) / 65536) % kTicksPerDay;
}

std::uint32_t BiosTickCount() {
  Machine& m = Machine::Current();
  // The poll costs emulated time, so a loop waiting for the next tick moves the clock.
  m.Poll(kMemoryPollNs, true);
  return m.bios.tick_count;
}

std::uint8_t BiosTickByte() { return static_cast<std::uint8_t>(BiosTickCount()); }

std::uint8_t BiosMidnightFlag() { return Machine::Current().bios.midnight; }

void SetBiosTickCount(std::uint32_t count) { Machine::Current().bios.tick_count = count; }

void SetBiosMidnightFlag(std::uint8_t flag) { Machine::Current().bios.midnight = flag; }

}  // namespace platform
