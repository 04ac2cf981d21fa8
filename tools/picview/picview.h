// picview: shows picture files in turn, as the program loads and draws them,
// and writes the screen as a PNG and, if asked, as a dump.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace picview {

// Runs with the arguments after the program name; faults go to `err`.
// 0: every file loaded and drew whole; 1: a file failed; 2: bad arguments.
int Run(const std::vector<std::string>& args, std::ostream& err);

}  // namespace picview
