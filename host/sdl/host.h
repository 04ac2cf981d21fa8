// The SDL2 host: a window showing video memory through the DAC, audio, and
// host input turned into keystrokes and mouse events. A build without SDL2
// has a stand-in that refuses to open a window.
#pragma once

#include <optional>

#include "host/script.h"
#include "host/window.h"
#include "platform/machine.h"

namespace host {

// A WindowHost.
int RunWithSdl(platform::Machine& machine, std::optional<ScriptRunner> script, const WindowOptions& window,
               void (*program_main)());

}  // namespace host
