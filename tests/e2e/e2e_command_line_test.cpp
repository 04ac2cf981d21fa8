/*
 * Runs the built program through a shell and checks its exit code, its messages and the files it
 * leaves behind. A test makes a scratch folder, writes the scripts or data it needs there, starts
 * the program from that folder and then reads the results. Code 2 is expected for refused
 * arguments and for a sound file that cannot be written, code 1 for settings that cannot be saved,
 * and code 0 for a good end. The two settings tests press the same keys and differ in where the
 * program is able or expected to write.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "tests/run_program.h"
#include "tests/scratch_dir.h"

namespace {

using testing_support::ReadBytes;
using testing_support::ScratchDir;
using testing_support::Shell;

// The single quotes are part of the string, so a path with spaces stays one shell word and options
// can be appended after a space.
const std::string kBinary = "'" ANATOMY_BINARY "'";

std::string Data() { return testing_support::ShippedData().string(); }

// A file that cannot be opened comes back as an empty string, which is why the callers assert that
// the text is not empty before they compare it.
std::string ReadText(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

TEST(CommandLine, HelpAndVersionEndWellWithoutADisplayAndSayWhatTheManualPageSays) {
  const auto dir = ScratchDir("help-option");
  const std::string help = ReadText(std::filesystem::path(ANATOMY_SOURCE) / "program" / "help.txt");
  const std::string man = ReadText(std::filesystem::path(ANATOMY_BINARY).parent_path() / "anatomy.1");
  ASSERT_FALSE(help.empty());
  ASSERT_FALSE(man.empty()) << "no manual page beside the program";
  // The quotes around /? keep the shell from expanding it as a file pattern. The last two entries
  // put another switch first, so help has to win wherever it stands.
  for (const char* option : {"--help", "-h", "'/?'", "--headless --help", "/S --help"}) {
    const auto r = Shell(dir, "DISPLAY= " + kBinary + " " + option);
    EXPECT_EQ(r.code, 0) << option << "\n" << r.out;
    EXPECT_EQ(r.out, help) << option;
  }
  for (const char* option : {"--version", "-V"}) {
    const auto r = Shell(dir, "DISPLAY= " + kBinary + " " + option);
    EXPECT_EQ(r.code, 0) << option << "\n" << r.out;
    ASSERT_EQ(r.out.rfind("anatomy ", 0), 0u) << r.out;
    // The prefix "anatomy " is 8 characters long. For "anatomy 1.2" and a newline at 11, the
    // length is 11 - 8 = 3, which gives "1.2".
    const std::string version = r.out.substr(8, r.out.find('\n') - 8);
    EXPECT_FALSE(version.empty());
    EXPECT_NE(man.find(".TH ANATOMY 1 \"\" \"anatomy " + version + "\""), std::string::npos) << man;
  }
  // Every option, key and exit status of the help text is an entry of the manual page.
  std::istringstream lines(help);
  int entries = 0;
  for (std::string l; std::getline(lines, l);) {
    // An entry is indented by exactly two spaces. Headings start further left and continuation
    // lines further right, so both are skipped.
    if (l.size() < 4 || l.compare(0, 2, "  ") != 0 || l[2] == ' ') continue;
    // The term ends at the first run of three spaces. In "  -h, --help   text" that run is at 12,
    // so 12 - 2 = 10 characters are taken. Without such a run the rest of the line is the term.
    std::string term = l.substr(2, l.find("   ", 2) - 2);
    std::string roff;
    // The manual page source writes a hyphen as \-, so --seed has to be looked up as \-\-seed.
    for (char c : term) roff += c == '-' ? std::string("\\-") : std::string(1, c);
    // The search text includes the tag line before the term and the line end after it, so a term
    // that merely begins a longer entry does not count as found.
    EXPECT_NE(man.find(".TP\n\\fB" + roff + "\\fR\n"), std::string::npos) << term;
    ++entries;
  }
  // Guards the loop above: if the layout of the help text changed and no line matched, the test
  // would otherwise pass without checking anything.
  EXPECT_GT(entries, 20);
  // The program's own switches still reach it; unknown options are still refused.
  const auto unknown = Shell(dir, kBinary + " --helpme");
  // The option begins with --help, so a parser that matched by prefix would print the help and end
  // with 0.
  EXPECT_EQ(unknown.code, 2) << unknown.out;
  EXPECT_NE(unknown.out.find("unknown option --helpme"), std::string::npos) << unknown.out;
}

TEST(CommandLine, ADataFolderThatIsNoFolderIsNamedAndNothingIsMadeForIt) {
  const auto dir = ScratchDir("data-option");
  { std::ofstream(dir / "plain.txt") << "x"; }
  { std::ofstream(dir / "script.txt") << "key Esc\n"; }
  struct Case {
    const char* option;
    const char* named;
  };
  // The first two names do not exist as folders in the scratch folder, and the third is an empty
  // argument that the shell still passes on because it is quoted.
  const Case cases[] = {{"--data gone", "'gone' does not exist"},
                        {"--data plain.txt", "'plain.txt' is not a folder"},
                        {"--data ''", "--data needs a folder, not ''"}};
  for (const Case& c : cases) {
    const auto r =
        Shell(dir, "XDG_CONFIG_HOME=\"$PWD/config\" " + kBinary + " --headless --script script.txt " + c.option);
    EXPECT_EQ(r.code, 2) << c.option << "\n" << r.out;
    EXPECT_NE(r.out.find(c.named), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("set.dat"), std::string::npos) << r.out;
    // XDG_CONFIG_HOME points into the scratch folder, so a settings folder made before the refusal
    // would show up here.
    EXPECT_FALSE(std::filesystem::exists(dir / "config")) << c.option;
  }
}

TEST(CommandLine, AScriptThatCannotBeReadIsRefused) {
  const auto dir = ScratchDir("script-option");
  std::filesystem::create_directory(dir / "folder");
  // A script of 16 MB is read; one byte more is refused.
  const std::string run = "wait 1000\nkey Enter\nwait 1500\nkey Esc\n";
  // The comment line pads the script to the limit exactly: 38 bytes of commands, one #, 16777216 -
  // 38 - 2 dashes and one newline make 16777216 bytes.
  const std::string limit = run + "#" + std::string((std::size_t{16} << 20) - run.size() - 2, '-') + "\n";
  { std::ofstream(dir / "limit.txt", std::ios::binary) << limit; }
  { std::ofstream(dir / "big.txt", std::ios::binary) << limit << "\n"; }
  struct Case {
    const char* args;
    const char* said;
  };
  // The redirections make standard input fail in two ways: <&- closes it, and 0>/dev/null opens it
  // for writing, so reading fails. The devices urandom and zero never end, so the program must
  // stop at the limit instead of looking for the end of the input.
  const Case cases[] = {{"--script folder", "cannot read script folder"},
                        {"--script - <&-", "cannot read standard input"},
                        {"--script - 0>/dev/null", "cannot read standard input"},
                        {"--script /dev/urandom", "script /dev/urandom is longer than 16 MB"},
                        {"--script - </dev/zero", "standard input is longer than 16 MB"},
                        {"--script big.txt", "script big.txt is longer than 16 MB"}};
  for (const Case& c : cases) {
    const auto r = Shell(dir, kBinary + " --headless --data '" + Data() + "' --max-time 20000 " + c.args);
    EXPECT_EQ(r.code, 2) << c.args << "\n" << r.out;
    EXPECT_NE(r.out.find(c.said), std::string::npos) << r.out;
  }
  // The accepting side of the limit: big.txt is this same script with one more newline.
  EXPECT_EQ(Shell(dir, kBinary + " --headless --data '" ANATOMY_DATA "' --max-time 20000 --script limit.txt").code, 0);
  // A script on standard input is read whole, a byte-order mark and all.
  const auto r = Shell(dir, "printf '\\357\\273\\277wait 1000\\nkey Enter\\nwait 1500\\nkey Esc\\n' | " + kBinary +
                                " --headless --data '" + Data() + "' --max-time 20000 --script -");
  EXPECT_EQ(r.code, 0) << r.out;
}

TEST(CommandLine, AWavFileThatCannotBeWrittenIsReported) {
  const auto dir = ScratchDir("wav-option");
  { std::ofstream(dir / "script.txt") << "wait 1000\nkey Enter\nwait 1500\nkey Esc\n"; }
  // /dev/full can be opened, but writes to it fail for lack of space, so the fault appears while
  // writing and not on opening.
  const auto r = Shell(dir, kBinary + " --headless --data '" + Data() + "' --script script.txt --wav /dev/full");
  EXPECT_EQ(r.code, 2) << r.out;
  EXPECT_NE(r.out.find("cannot write /dev/full"), std::string::npos) << r.out;
}

TEST(CommandLine, UnderAFileSizeLimitTheSettingsWriteFailsAndSetDatStaysWhole) {
  const auto dir = ScratchDir("size-limit");
  testing_support::CopyShippedData(dir / "data");
  const auto before = ReadBytes(dir / "data" / "set.dat");
  { std::ofstream(dir / "script.txt") << "wait 1000\nkey Enter\nwait 1500\nkey 4\nwait 800\nkey Enter\nkey Esc\n"; }
  // The parentheses confine the limit to a subshell, and exec replaces that subshell with the
  // program. Growing a file past the limit raises a signal that kills a process by default, so
  // code 1 with a message also shows that the program survived it.
  const auto r = Shell(dir, "( ulimit -f 0; exec " + kBinary + " --headless --data data --script script.txt )");
  EXPECT_EQ(r.code, 1) << r.out;
  EXPECT_NE(r.out.find("set.dat: cannot be written"), std::string::npos) << r.out;
  EXPECT_EQ(ReadBytes(dir / "data" / "set.dat"), before);
  // A failed save must not leave a temporary file beside the settings either.
  for (const auto& e : std::filesystem::directory_iterator(dir / "data"))
    EXPECT_NE(e.path().extension(), ".tmp") << e.path();
}

// A program found beside its data (the build tree, or installed) keeps the
// settings it writes in the user's folder; its data folder stays as built.
TEST(CommandLine, SettingsChangedFromTheBuildTreeAreKeptInTheUsersFolder) {
  struct Case {
    const char* env;
    const char* kept;  // under the test's folder
  };
  const Case cases[] = {{"env -u XDG_CONFIG_HOME HOME=\"$PWD/home\"", "home/.config/anatomy/set.dat"},
                        {"HOME=\"$PWD/home\" XDG_CONFIG_HOME=\"$PWD/xdg\"", "xdg/anatomy/set.dat"},
                        // A relative XDG_CONFIG_HOME is ignored.
                        {"HOME=\"$PWD/home\" XDG_CONFIG_HOME=xdg", "home/.config/anatomy/set.dat"}};
  for (const Case& c : cases) {
    const auto dir = ScratchDir("build-tree-settings");
    std::filesystem::create_directories(dir / "tree");
    // No --data is passed below, so the program has to find its data by itself when started
    // through this link.
    std::filesystem::create_symlink(ANATOMY_BINARY, dir / "tree" / "anatomy");
    testing_support::CopyShippedData(dir / "tree" / "data");
    const auto shipped = ReadBytes(dir / "tree" / "data" / "set.dat");
    // The settings screen: the first line changed, then left.
    { std::ofstream(dir / "script.txt") << "wait 1000\nkey Enter\nwait 1500\nkey 4\nwait 800\nkey Enter\nkey Esc\n"; }
    const auto r = Shell(dir, std::string(c.env) + " tree/anatomy --headless --script script.txt");
    EXPECT_EQ(r.code, 0) << c.env << "\n" << r.out;
    EXPECT_EQ(ReadBytes(dir / "tree" / "data" / "set.dat"), shipped) << c.env;
    EXPECT_FALSE(std::filesystem::exists(dir / "tree" / "data" / "set.tmp")) << c.env;
    // Asserted first, because the comparison below would also see a difference if there were no
    // file to read.
    ASSERT_TRUE(std::filesystem::exists(dir / c.kept)) << c.env;
    EXPECT_NE(ReadBytes(dir / c.kept), shipped) << c.env << ": the change is kept";
    // The first and third cases expect the same path, so a file left by one could pass for the
    // result of the other.
    std::filesystem::remove_all(dir);
  }
}

}  // namespace
