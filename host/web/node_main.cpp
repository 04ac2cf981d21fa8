// The headless host in Node: the program's own command line, without the atlas.
#include <iostream>
#include <string>
#include <vector>

#include "app/program.h"
#include "host/run.h"

namespace {

int NoAtlas(const std::string&, const std::string&) {
  std::cerr << "anatomy: the atlas is written by the native build\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  return host::Main(args, argv[0], host::Program{&app::ProgramMain, &NoAtlas});
}
