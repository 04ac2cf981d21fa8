// The headless host in Node: the program's own command line, without the atlas.
#include <emscripten.h>

#include <iostream>
#include <string>
#include <vector>

#include "app/program.h"
#include "host/run.h"
#include "host/sdl/host.h"

namespace {

// Node's own calls for what the file system emulation leaves undone: it
// flushes nothing to the disk, and gives every process the same number.
EM_JS(int, NodeFsync, (int fd), {
  try {
    require('fs').fsyncSync(FS.getStream(fd).nfd);
    return 0;
  } catch (e) {
    return -1;
  }
});
EM_JS(double, NodeProcessId, (), { return process.pid; });
EM_JS(int, NodeProcessEnded, (double pid), {
  try {
    process.kill(pid, 0);
    return 0;
  } catch (e) {
    return e.code == 'ESRCH' ? 1 : 0;
  }
});

int NoAtlas(const std::string&, const std::string&) {
  std::cerr << "anatomy: the atlas is written by the native build\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  platform::HostFileCalls calls;
  calls.fsync = &NodeFsync;
  calls.process_id = [] { return static_cast<long>(NodeProcessId()); };
  calls.process_ended = [](long pid) { return NodeProcessEnded(static_cast<double>(pid)) != 0; };
  return host::Main(args, argv[0], host::Program{.main = &app::ProgramMain, .atlas = &NoAtlas, .file_calls = calls},
                    &host::RunWithSdl);
}
