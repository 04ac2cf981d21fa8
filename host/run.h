// Builds the PC from the options and runs the program on a host.
#pragma once

#include <string>
#include <vector>

namespace host {

// What the binary runs: the program on the PC, and the atlas of its lessons.
struct Program {
  void (*main)();
  // Writes the atlas into `out_dir` from the data in `data_dir`; returns the exit status.
  int (*atlas)(const std::string& out_dir, const std::string& data_dir);
};

// Returns the process exit status.
int Main(const std::vector<std::string>& args, const std::string& binary_path, const Program& program);

}  // namespace host
