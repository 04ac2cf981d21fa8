// The program in a browser page: its data preloaded into /data, the settings
// it writes kept in /user, which the page keeps in the browser's storage.
#include <emscripten.h>

#include <ctime>
#include <memory>

#include "app/program.h"
#include "host/web/web_host.h"
#include "host/web/web_page.h"
#include "platform/machine.h"
#include "platform/overlay_filesystem.h"

namespace {

// Nanoseconds since local midnight.
std::uint64_t LocalTimeOfDayNs() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return (std::uint64_t(local.tm_hour) * 3600 + std::uint64_t(local.tm_min) * 60 + std::uint64_t(local.tm_sec)) *
         1000000000u;
}

}  // namespace

int main() {
  platform::MachineConfig cfg;
  cfg.start_ns = LocalTimeOfDayNs();
  platform::Machine machine(
      cfg, std::make_unique<platform::OverlayFileSystem>(std::make_unique<platform::DirectoryFileSystem>("/data"),
                                                         std::make_unique<platform::DirectoryFileSystem>("/user")));
  machine.speaker_sound.SetCone(true);
  host::web::WebHost host(machine);
  machine.SetHost(&host);
  const int code = platform::RunProgram(&app::ProgramMain);
  machine.SetHost(nullptr);
  host.Finish(machine);
  web_ended(code);
  return code;
}

// The emulated clock in milliseconds since power-on, for the page and its tests.
extern "C" EMSCRIPTEN_KEEPALIVE double web_clock_ms() {
  return platform::Machine::HasCurrent() ? static_cast<double>(platform::Machine::Current().clock.Nanos()) / 1e6 : 0;
}
