// Builds the PC from the options and runs the program on a host.
#pragma once

#include <string>
#include <vector>

namespace host {

// Returns the process exit status.
int Main(const std::vector<std::string>& args, const std::string& binary_path);

}  // namespace host
