// What every fuzz target may share: a check that stops the run, the program's
// heap-error answer, and one machine kept across inputs.
#pragma once

#include <cstdint>
#include <cstdlib>

#include "platform/power_on.h"
#include "tests/test_machine.h"

namespace fuzzing {

inline void Check(bool ok) {
  if (!ok) std::abort();
}

// As the program's modules set it: a heap request that cannot be met gives nil.
inline int NilOnHeapError(std::uint16_t) { return 1; }

// One machine for every input of a target whose inputs leave nothing behind;
// each input is a new run, from power-on.
inline testing_support::TestMachine& SharedMachine() {
  static testing_support::TestMachine tm;
  platform::PowerOnModules();
  return tm;
}

}  // namespace fuzzing
