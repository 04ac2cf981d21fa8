/*
 * Binds app::ProgramMain to the window runner, passing the script on and returning its exit code.
 */
#include "host/sdl_host.h"

#include "app/program.h"
#include "host/sdl_window_host.h"

namespace host {

int RunWithSdl(platform::Machine& machine, std::optional<ScriptRunner> script, const WindowOptions& window) {
  return RunInWindow(machine, std::move(script), window, app::ProgramMain);
}

}  // namespace host
