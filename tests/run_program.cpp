/*
 * Runs shell commands and the program itself for end-to-end tests, and prepares the data folders
 * they work on. RunHeadless stores the script in the test's folder, gives that folder a data copy
 * if it has none, and returns the exit code with the text of standard error. ShippedData makes a
 * single copy at its first call and shares it for the rest of the process.
 */
#include "tests/run_program.h"

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

#include "tests/scratch_dir.h"

namespace testing_support {

std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void CopyShippedData(const std::filesystem::path& to) {
  namespace fs = std::filesystem;
  fs::create_directories(to);
  for (const auto& e : fs::directory_iterator(ANATOMY_DATA)) {
    if (e.is_regular_file()) fs::copy_file(e.path(), to / e.path().filename(), fs::copy_options::overwrite_existing);
  }
  // Copied second so that these win over files of the same name from the build; with the loops
  // swapped, settings changed by a run would be kept.
  for (const auto& e : fs::directory_iterator(fs::path(ANATOMY_SOURCE) / "data" / "static"))
    fs::copy_file(e.path(), to / e.path().filename(), fs::copy_options::overwrite_existing);
}

const std::filesystem::path& ShippedData() {
  // Removed when the process ends.
  struct Copy {
    Copy() : dir(ScratchPath("shipped-data")) {
      std::filesystem::remove_all(dir);
      CopyShippedData(dir);
    }
    ~Copy() {
      // With an error code a failed removal is ignored; an exception leaving a destructor would
      // end the process.
      std::error_code ec;
      std::filesystem::remove_all(dir, ec);
    }
    std::filesystem::path dir;
  };
  static const Copy copy;
  return copy.dir;
}

Outcome Shell(const std::filesystem::path& dir, const std::string& command) {
  // The braces group the whole command, so the redirection covers all its parts and none of them
  // runs if the cd fails.
  const std::string cmd = "cd '" + dir.string() + "' && { " + command + " ; } 2>&1";
  std::FILE* p = ::popen(cmd.c_str(), "r");
  if (!p) return {-1, "popen failed"};
  std::string out;
  std::array<char, 4096> buf;
  while (const std::size_t n = std::fread(buf.data(), 1, buf.size(), p)) out.append(buf.data(), n);
  const int status = ::pclose(p);
  // A death by signal is reported as shells do it: signal 11 gives 139.
  return {WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status), out};
}

RunResult RunHeadless(const std::filesystem::path& dir, const std::string& script, const std::string& extra) {
  { std::ofstream(dir / "script.txt") << script; }
  // The program may write its settings: it runs on a copy of the data.
  const auto data = dir / "data";
  // A second run in the same folder keeps the data, with whatever settings the first one wrote.
  if (!std::filesystem::exists(data)) CopyShippedData(data);
  const std::string cmd = "cd '" + dir.string() +
                          "' && '" ANATOMY_BINARY "' --headless --data data --script script.txt " + extra +
                          " 2> stderr.txt";
  const int status = std::system(cmd.c_str());
  std::ifstream err(dir / "stderr.txt");
  std::stringstream ss;
  ss << err.rdbuf();
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ss.str()};
}

}  // namespace testing_support
