// The program in a browser page: its data preloaded into /data, the settings
// it writes kept in /user, which the page keeps in the browser's storage.
#include <emscripten.h>

#include <memory>

#include "app/program.h"
#include "host/local_time.h"
#include "host/web/web_host.h"
#include "host/web/web_page.h"
#include "platform/machine.h"
#include "platform/overlay_filesystem.h"

namespace {

// One run of the program on a machine from power-on; returns its exit code.
int RunOnce() {
  platform::MachineConfig cfg;
  cfg.start_ns = host::LocalTimeOfDayNs();
  platform::Machine machine(
      cfg, std::make_unique<platform::OverlayFileSystem>(std::make_unique<platform::DirectoryFileSystem>("/data"),
                                                         std::make_unique<platform::DirectoryFileSystem>("/user")));
  machine.speaker_sound.SetCone(true);
  host::web::WebHost host(machine);
  machine.SetHost(&host);
  const int code = platform::RunProgram(&app::ProgramMain);
  machine.SetHost(nullptr);
  host.Finish(machine);
  return code;
}

}  // namespace

// The page starts the program again from its end screen, with the files it has.
int main() {
  for (;;) {
    web_ended(RunOnce());
    web_wait_restart();
  }
}

// The emulated clock in milliseconds since power-on, for the page and its tests.
extern "C" EMSCRIPTEN_KEEPALIVE double web_clock_ms() {
  return platform::Machine::HasCurrent() ? static_cast<double>(platform::Machine::Current().clock.Nanos()) / 1e6 : 0;
}
