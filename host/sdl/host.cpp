/*
 * Passes the SDL entry point on to RunInWindow, handing over the script, and returns its result.
 */
#include "host/sdl/host.h"

#include "host/sdl/window_host.h"

namespace host {

int RunWithSdl(platform::Machine& machine, std::optional<ScriptRunner> script, const WindowOptions& window,
               void (*program_main)()) {
  return RunInWindow(machine, std::move(script), window, program_main);
}

}  // namespace host
