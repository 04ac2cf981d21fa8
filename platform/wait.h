// One pass of a program's busy-wait loop on a variable that an interrupt
// handler sets: the clock moves by the cost of the pass and interrupts due by
// then are served, so such a loop always ends.
#pragma once

namespace platform {

// A counted loop inside a routine (no host idle call).
void SpinPass();
// A plain wait loop of the program: the host may treat it as idle.
void WaitPass();

}  // namespace platform
