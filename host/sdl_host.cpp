// Stands in for the window host in a build without SDL2.
#include "host/sdl_host.h"

#include <iostream>

namespace host {

int RunWithSdl(platform::Machine&, ScriptRunner) {
  std::cerr << "anatomy: this build has no window; run it with --headless\n";
  return 2;
}

}  // namespace host
