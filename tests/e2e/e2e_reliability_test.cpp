// Whole runs under the faults a tester makes: runs side by side, files that
// are no files, endless input.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/run_program.h"
#include "tests/scratch_dir.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ReadBytes;
using testing_support::ScratchDir;
using testing_support::Shell;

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
  const std::string both = run + " & a=$!; " + run + " & b=$!; wait $a; echo \"a=$?\"; wait $b; echo \"b=$?\"";
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
  int rounds = 0;
  while (std::chrono::steady_clock::now() < until) {
    const auto r = Shell(dir, both);
    ++rounds;
    ASSERT_NE(r.out.find("a=0"), std::string::npos) << "round " << rounds << "\n" << r.out;
    ASSERT_NE(r.out.find("b=0"), std::string::npos) << "round " << rounds << "\n" << r.out;
    const auto bytes = ReadBytes(dir / "data" / "set.dat");
    const std::string text(bytes.begin(), bytes.end());
    ASSERT_TRUE(text == "1111\r\n" || text == "0111\r\n") << "round " << rounds << ": '" << text << "'";
    for (const auto& e : fs::directory_iterator(dir / "data")) ASSERT_NE(e.path().extension(), ".tmp") << e.path();
  }
  EXPECT_GE(rounds, 2);
}

// The learning menu, then the quiz with right and wrong answers and their sounds.
std::string MenusAndQuiz() {
  std::string s = "wait 1000\nkey Enter\nwait 1500\nkey 1\nwait 1500\nkey Esc\nwait 1500\nkey 2\nwait 2000\n";
  for (char answer = '1'; answer <= '4'; ++answer)
    s += std::string("key ") + answer + "\nwait 3000\nkey Enter\nwait 2000\n";
  return s + "key Esc\nwait 1500\nkey Esc\n";
}

struct Planted {
  const char* file;
  const char* plant;  // a shell command run in the data folder
  const char* options;
  int code;
  const char* said;
};

// Runs the menus and the quiz on a copy of the data changed by `p.plant`.
void ExpectRunEnds(const Planted& p) {
  const auto dir = ScratchDir("planted");
  fs::copy(ANATOMY_DATA, dir / "data", fs::copy_options::recursive);
  ASSERT_EQ(Shell(dir / "data", p.plant).code, 0) << p.plant;
  { std::ofstream(dir / "script.txt") << MenusAndQuiz(); }
  // A run that blocks is stopped, and fails the case.
  const auto r =
      Shell(dir, "timeout 20 " + kBinary + " --headless --data data --script script.txt --seed 2 " + p.options);
  EXPECT_EQ(r.code, p.code) << p.file << "\n" << r.out;
  EXPECT_NE(r.out.find(std::string("anatomy: ") + p.said + "\n"), std::string::npos) << p.file << "\n" << r.out;
}

// What stands in the place of a data file, or what it grew to, and how the run ends for it.
TEST(Reliability, ADataFileThatIsNoFileOrTooLargeIsRefusedAtOnceAndNamed) {
  const Planted cases[] = {
      {"reka1.psc", "rm reka1.psc && mkfifo reka1.psc", "", 3, "reka1.psc: is not a regular file"},
      {"Hebrew.bin", "rm Hebrew.bin && mkdir Hebrew.bin", "", 3, "Hebrew.bin: is a folder, not a file"},
      {"vt4.pcd", "rm vt4.pcd && mkdir vt4.pcd", "--no-sound-card", 3, "vt4.pcd: is a folder, not a file"},
      {"vt6.dts", "rm vt6.dts && mkfifo vt6.dts", "--no-sound-card", 3, "vt6.dts: is not a regular file"},
      {"tov.voc", "rm tov.voc && ln -s tov.voc tov.voc", "", 3, "tov.voc: is a link that leads round in a loop"},
      {"taut.voc", "rm taut.voc && ln -s gone taut.voc", "", 3, "taut.voc: is a link to a file that does not exist"},
      {"korib.dat", "rm korib.dat && mkfifo korib.dat", "", 1, "korib.dat: is not a regular file"},
      {"set.dat", "rm set.dat && mkfifo set.dat", "", 1, "set.dat: is not a regular file"},
      // Sparse files: what a loader cannot hold is refused by its size alone.
      {"vt4.pcd", "truncate -s 2G vt4.pcd", "--no-sound-card", 3, "vt4.pcd: is larger than one heap block"},
      {"vt6.dts", "truncate -s 4294967306 vt6.dts", "--no-sound-card", 3, "vt6.dts: is larger than one heap block"},
      {"Hebrew.bin", "truncate -s 4294967396 Hebrew.bin", "", 3, "Hebrew.bin: is larger than one heap block"},
      {"tov.voc", "truncate -s 4294967316 tov.voc", "", 3, "tov.voc: is 64 KB or longer"},
  };
  for (const Planted& c : cases) ExpectRunEnds(c);
}

}  // namespace
