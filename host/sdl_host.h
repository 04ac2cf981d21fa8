// The SDL2 host: a window showing video memory through the DAC, audio, and
// host input turned into keystrokes and mouse events.
#pragma once

#include "host/script.h"
#include "platform/machine.h"

namespace host {

// Runs the program in a window; returns the exit code.
int RunWithSdl(platform::Machine& machine, ScriptRunner runner);

}  // namespace host
