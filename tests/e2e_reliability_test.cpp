// Whole runs under the faults a tester makes: runs side by side, files that
// are no files, endless input.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/run_program.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ReadBytes;
using testing_support::ScratchDir;
using testing_support::Shell;

// The single quotes keep a path with spaces one word in the shell commands built below.
const std::string kBinary = "'" ANATOMY_BINARY "'";

// The settings screen left 30 times: 30 saves.
std::string ManySaves() {
  std::string s = "wait 1000\nkey Enter\nwait 1500\n";
  for (int i = 0; i < 30; ++i) s += "key 4\nwait 100\nkey Enter\nkey Esc\nwait 100\n";
  return s + "key Esc\n";
}

TEST(Reliability, TwoRunsSavingAtOnceAlwaysLeaveAWholeSetDat) {
  const auto dir = ScratchDir("two-runs");
  fs::copy(ANATOMY_DATA, dir / "data", fs::copy_options::recursive);
  { std::ofstream(dir / "script.txt") << ManySaves(); }
  const std::string run = kBinary + " --headless --data data --script script.txt";
  // `$!` is the process id of the job just started; waiting for each id by itself gives both exit
  // codes, where a bare `wait` would hide them.
  const std::string both = run + " & a=$!; " + run + " & b=$!; wait $a; echo \"a=$?\"; wait $b; echo \"b=$?\"";
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
  int rounds = 0;
  // The data folder is not restored between rounds, so a round starts from the settings the last
  // one left. The clock is read between rounds alone: one begun in time runs to its end.
  while (std::chrono::steady_clock::now() < until) {
    const auto r = Shell(dir, both);
    ++rounds;
    ASSERT_NE(r.out.find("a=0"), std::string::npos) << "round " << rounds << "\n" << r.out;
    ASSERT_NE(r.out.find("b=0"), std::string::npos) << "round " << rounds << "\n" << r.out;
    const auto bytes = ReadBytes(dir / "data" / "set.dat");
    const std::string text(bytes.begin(), bytes.end());
    // Which run saves last is open, so either text will do, but a mixed or cut one will not.
    ASSERT_TRUE(text == "1111\r\n" || text == "0111\r\n") << "round " << rounds << ": '" << text << "'";
    for (const auto& e : fs::directory_iterator(dir / "data")) ASSERT_NE(e.path().extension(), ".tmp") << e.path();
  }
  EXPECT_GE(rounds, 2);
}

}  // namespace
