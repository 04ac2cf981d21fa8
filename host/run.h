// Builds the PC from the options and runs the program on a host.
#pragma once

#include <string>
#include <vector>

#include "host/window.h"
#include "platform/filesystem.h"

namespace host {

// What the binary runs: the program on the PC, and the atlas of its lessons.
struct Program {
  void (*main)();
  // Writes the atlas into `out_dir` from the data in `data_dir`; returns the exit status.
  int (*atlas)(const std::string& out_dir, const std::string& data_dir);
  // What --help and --version print (the usage line and no version without them).
  const char* help = nullptr;
  const char* version = nullptr;
  // The host calls its files go through; unset, the process's own.
  platform::HostFileCalls file_calls = {};
};

// Exit statuses: 0 a run that ended well, 1 the program's own failure (a file
// of its own it cannot use), 2 a command line or script refused,
// platform::kExitDamagedData (3) a run that ended well but met data files it
// could not use, 124 the --max-time limit.
// A run that is not headless goes to `window`.
// Returns the process exit status.
int Main(const std::vector<std::string>& args, const std::string& binary_path, const Program& program,
         WindowHost window);

}  // namespace host
