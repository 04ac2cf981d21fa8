/*
 * Both passes cost one memory poll and differ only in Poll's flag.
 */
#include "platform/wait.h"

#include "platform/machine.h"

namespace platform {

void SpinPass() { Machine::Current().Poll(kMemoryPollNs, true); }

void WaitPass() { Machine::Current().Poll(kMemoryPollNs, false); }

}  // namespace platform
