// Stands in for the window host in a build without SDL2.
#include <iostream>

#include "host/sdl/host.h"

namespace host {

int RunWithSdl(platform::Machine&, std::optional<ScriptRunner>, const WindowOptions&, void (*)()) {
  std::cerr << "anatomy: this build has no window; run it with --headless\n";
  return 2;
}

}  // namespace host
