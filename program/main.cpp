// The program binary: the program and its atlas, on the hosts (the window is SDL2's).
#include <string>
#include <vector>

#include "app/program.h"
#include "atlas/atlas.h"
#include "host/run.h"
#include "host/sdl/host.h"
#include "program/help_text.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  return host::Main(args, argv[0],
                    host::Program{&app::ProgramMain, &atlas::WriteAtlas, program::kHelpText, program::kVersion},
                    &host::RunWithSdl);
}
