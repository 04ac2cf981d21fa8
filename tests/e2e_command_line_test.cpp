/*
 * Runs the built program through a real shell with bad folders, scripts and output files, and
 * checks the exit code and the message it prints. Each test works in a scratch folder under its
 * own name, so what a run leaves behind can be examined there. The shell supplies many of the
 * faults: closed or endless input, special devices and a limit on file size.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/run_program.h"

namespace {

using testing_support::ReadBytes;
using testing_support::ScratchDir;
using testing_support::Shell;

// ANATOMY_BINARY is a string literal joined at compile time; the quotes keep a path with spaces
// one shell word.
const std::string kBinary = "'" ANATOMY_BINARY "'";

TEST(CommandLine, ADataFolderThatIsNoFolderIsNamedAndNothingIsMadeForIt) {
  const auto dir = ScratchDir("data-option");
  { std::ofstream(dir / "plain.txt") << "x"; }
  { std::ofstream(dir / "script.txt") << "key Esc\n"; }
  struct Case {
    const char* option;
    const char* named;
  };
  const Case cases[] = {{"--data gone", "'gone' does not exist"},
                        {"--data plain.txt", "'plain.txt' is not a folder"},
                        {"--data ''", "--data needs a folder, not ''"}};
  for (const Case& c : cases) {
    // The configuration folder is pointed into the scratch folder, so the check below sees whether
    // the run made one.
    const auto r =
        Shell(dir, "XDG_CONFIG_HOME=\"$PWD/config\" " + kBinary + " --headless --script script.txt " + c.option);
    EXPECT_EQ(r.code, 2) << c.option << "\n" << r.out;
    EXPECT_NE(r.out.find(c.named), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("set.dat"), std::string::npos) << r.out;
    EXPECT_FALSE(std::filesystem::exists(dir / "config")) << c.option;
  }
}

TEST(CommandLine, AScriptThatCannotBeReadIsRefused) {
  const auto dir = ScratchDir("script-option");
  std::filesystem::create_directory(dir / "folder");
  // A script of 16 MB is read; one byte more is refused.
  const std::string run = "wait 1000\nkey Enter\nwait 1500\nkey Esc\n";
  // The run's text, the '#', the dashes and the line end add up to 16777216 bytes: the 2 taken off
  // are the '#' and the last newline.
  const std::string limit = run + "#" + std::string((std::size_t{16} << 20) - run.size() - 2, '-') + "\n";
  { std::ofstream(dir / "limit.txt", std::ios::binary) << limit; }
  { std::ofstream(dir / "big.txt", std::ios::binary) << limit << "\n"; }
  struct Case {
    const char* args;
    const char* said;
  };
  // `<&-` closes standard input and `0>` opens it for writing alone, so reading fails in both. The
  // devices urandom and zero give data without end, so the reader has to stop at its limit.
  const Case cases[] = {{"--script folder", "cannot read script folder"},
                        {"--script - <&-", "cannot read standard input"},
                        {"--script - 0>/dev/null", "cannot read standard input"},
                        {"--script /dev/urandom", "script /dev/urandom is longer than 16 MB"},
                        {"--script - </dev/zero", "standard input is longer than 16 MB"},
                        {"--script big.txt", "script big.txt is longer than 16 MB"}};
  for (const Case& c : cases) {
    const auto r = Shell(dir, kBinary + " --headless --data '" ANATOMY_DATA "' --max-time 20000 " + c.args);
    EXPECT_EQ(r.code, 2) << c.args << "\n" << r.out;
    EXPECT_NE(r.out.find(c.said), std::string::npos) << r.out;
  }
  EXPECT_EQ(Shell(dir, kBinary + " --headless --data '" ANATOMY_DATA "' --max-time 20000 --script limit.txt").code, 0);
  // A script on standard input is read whole, a byte-order mark and all.
  const auto r = Shell(dir, "printf '\\357\\273\\277wait 1000\\nkey Enter\\nwait 1500\\nkey Esc\\n' | " + kBinary +
                                " --headless --data '" ANATOMY_DATA "' --max-time 20000 --script -");
  // The octal escapes are the bytes EF BB BF; a run ending with 0 has still understood the first
  // command behind them.
  EXPECT_EQ(r.code, 0) << r.out;
}

TEST(CommandLine, AWavFileThatCannotBeWrittenIsReported) {
  const auto dir = ScratchDir("wav-option");
  { std::ofstream(dir / "script.txt") << "wait 1000\nkey Enter\nwait 1500\nkey Esc\n"; }
  // /dev/full can be opened but refuses data with "no space left", so the fault shows up only on
  // writing.
  const auto r = Shell(dir, kBinary + " --headless --data '" ANATOMY_DATA "' --script script.txt --wav /dev/full");
  EXPECT_EQ(r.code, 2) << r.out;
  EXPECT_NE(r.out.find("cannot write /dev/full"), std::string::npos) << r.out;
}

TEST(CommandLine, UnderAFileSizeLimitTheSettingsWriteFailsAndSetDatStaysWhole) {
  const auto dir = ScratchDir("size-limit");
  std::filesystem::copy(ANATOMY_DATA, dir / "data", std::filesystem::copy_options::recursive);
  const auto before = ReadBytes(dir / "data" / "set.dat");
  { std::ofstream(dir / "script.txt") << "wait 1000\nkey Enter\nwait 1500\nkey 4\nwait 800\nkey Enter\nkey Esc\n"; }
  // The limit holds inside the parentheses alone, and `exec` makes the program's exit status that
  // of the subshell. Code 1 also rules out death by SIGXFSZ, the default effect of a write past
  // the limit.
  const auto r = Shell(dir, "( ulimit -f 0; exec " + kBinary + " --headless --data data --script script.txt )");
  EXPECT_EQ(r.code, 1) << r.out;
  EXPECT_NE(r.out.find("set.dat: cannot be written"), std::string::npos) << r.out;
  EXPECT_EQ(ReadBytes(dir / "data" / "set.dat"), before);
  for (const auto& e : std::filesystem::directory_iterator(dir / "data"))
    EXPECT_NE(e.path().extension(), ".tmp") << e.path();
}

}  // namespace
