// Scratch folders of the tests, removed when the process ends unless the test
// that made them failed.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

namespace testing_support {

// Where this process's scratch folder `name` goes, under the system's
// temporary folder.
inline std::filesystem::path ScratchPath(const std::string& name) {
  return std::filesystem::temp_directory_path() / ("anatomy-test-" + name + "-" + std::to_string(::getpid()));
}

// A fresh folder under the system's temporary folder, kept after the process
// when the test (or, made outside a test, the test suite) that asked for it
// failed, so that the files a failure names are still there.
std::filesystem::path ScratchDir(const std::string& name);

}  // namespace testing_support
