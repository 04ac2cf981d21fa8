// What a run in a window is given; the entry point chooses the window host.
#pragma once

#include <optional>

#include "host/script.h"
#include "platform/machine.h"

namespace host {

struct WindowOptions {
  int width = 0;  // 0: chosen from the desktop
  int height = 0;
  bool gpu = false;          // through SDL's renderer, not the window's surface
  bool audio_stats = false;  // at the end, the audio device's underruns on standard error
  int audio_buffer = 0;      // samples a device buffer; 0: the default
};

// Runs the program in a window; returns the exit code. With a script, the
// program ends when the script has ended and the program is idle.
using WindowHost = int (*)(platform::Machine& machine, std::optional<ScriptRunner> script, const WindowOptions& window,
                           void (*program_main)());

}  // namespace host
