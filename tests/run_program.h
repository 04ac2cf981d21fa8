// Runs the program binary headless with a script, for end-to-end tests.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace testing_support {

struct RunResult {
  int exit_code;
  std::string err;
};

// Writes `script` to a file in `dir` and runs build/anatomy --headless on it
// with `extra` options; the process's current directory is `dir`.
RunResult RunHeadless(const std::filesystem::path& dir, const std::string& script, const std::string& extra = "");

struct Outcome {
  int code;
  std::string out;  // standard error and output together
};

// Runs a shell command in `dir`; its standard error comes through a pipe.
Outcome Shell(const std::filesystem::path& dir, const std::string& command);

std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& p);

// Makes `to` a copy of the data folder as it ships: the build's data files,
// with the files shipped as they are (the default settings among them) taken
// from the sources, whatever a run has written in the build.
void CopyShippedData(const std::filesystem::path& to);
// One such copy for this process, for the tests that only read it.
const std::filesystem::path& ShippedData();

}  // namespace testing_support
