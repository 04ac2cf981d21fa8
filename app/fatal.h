// The end of the program after a failed step on one of its own data files.
#pragma once

#include <string>

namespace app {

// Back to the text mode, a one-line message on standard error naming the file
// and what failed, exit code 1.
[[noreturn]] void DataFileFailed(const std::string& file, const std::string& what);

}  // namespace app
