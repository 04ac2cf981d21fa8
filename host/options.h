// The command line of the program binary.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace host {

struct Options {
  bool headless = false;
  std::string script;  // "" none, "-" standard input
  std::string data_dir;
  std::optional<std::uint32_t> seed;
  std::uint64_t max_time_ms = 0;
  bool no_mouse = false;
  std::size_t heap_bytes = 0;  // 0: the default
  int window_width = 0;        // 0: chosen from the desktop
  int window_height = 0;
  std::vector<std::string> program_args;
};

// Throws std::invalid_argument with a message for the user.
Options ParseOptions(const std::vector<std::string>& args);
std::string UsageText();

// The data directory: the option, else the current directory when it holds the
// program's data, else the data built or installed beside the binary.
std::string FindDataDir(const std::string& option, const std::string& binary_path);

}  // namespace host
