// The lesson atlas, run as the user runs it: its screens are those a pupil
// sees, its book opens and reads in order, and a folder it cannot write
// ends it with a message.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/run_program.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ReadBytes;

struct Output {
  int code;
  std::string out;
};

Output Shell(const std::string& cmd) {
  std::string out;
  FILE* p = ::popen((cmd + " 2>&1").c_str(), "r");
  if (!p) return {-1, ""};
  char buf[4096];
  while (std::size_t n = std::fread(buf, 1, sizeof buf, p)) out.append(buf, n);
  const int status = ::pclose(p);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

class Atlas : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = testing_support::ScratchDir("atlas");
    run_ = Shell("'" ANATOMY_BINARY "' --atlas '" + (dir_ / "out").string() + "' --data '" ANATOMY_DATA "'");
  }
  static inline fs::path dir_;
  static inline Output run_;
};

TEST_F(Atlas, WritesEveryScreenOfTheWrittenChaptersAndNamesTheOthers) {
  ASSERT_EQ(run_.code, 0) << run_.out;
  const fs::path out = dir_ / "out";
  for (const char* f : {"00/general.png", "01/title.png", "01/title-a.png", "01/menu.png", "01/01-01.png",
                        "01/01-06-a.png", "01/01-06-b.png", "01/03-06.png", "01.png", "atlas.pdf"}) {
    EXPECT_TRUE(fs::exists(out / f)) << f;
  }
  EXPECT_NE(run_.out.find("atlas: chapter 1"), std::string::npos) << run_.out;
  for (const auto& f : fs::directory_iterator(out)) {
    const std::string name = f.path().filename().string();
    if (name.size() == 2 && name != "00" && name != "01") {
      EXPECT_NE(run_.out.find(std::string("chapter ") + name[1]), std::string::npos) << name;
    }
  }
}

TEST_F(Atlas, ScreensAreThoseAPupilSees) {
  ASSERT_EQ(run_.code, 0) << run_.out;
  // The same road through the menus in a scripted run, a shot at each wait.
  const auto r = testing_support::RunHeadless(dir_,
                                              "wait 1000\nkey Enter\nwait 1500\nkey 3\nwait 1500\nshot general.png\n"
                                              "key Enter\nwait 1500\nkey 1\nwait 1500\nkey 1\nwait 2500\nkey Enter\n"
                                              "wait 1500\nshot menu.png\nkey 1\nwait 800\nshot 01-01.png\n"
                                              "key Enter\nwait 800\nshot 01-02.png\nkey Enter\nwait 800\n"
                                              "shot 01-03.png\n");
  ASSERT_EQ(r.exit_code, 0) << r.err;
  const fs::path out = dir_ / "out";
  for (const char* f : {"menu.png", "01-01.png", "01-02.png", "01-03.png"}) {
    EXPECT_EQ(ReadBytes(dir_ / f), ReadBytes(out / "01" / f)) << f;
  }
  EXPECT_EQ(ReadBytes(dir_ / "general.png"), ReadBytes(out / "00" / "general.png"));
}

TEST_F(Atlas, BookOpensAndReadsTheRecordsInOrder) {
  ASSERT_EQ(run_.code, 0) << run_.out;
  const std::string pdf = (dir_ / "out" / "atlas.pdf").string();
  const Output info = Shell("pdfinfo '" + pdf + "'");
  ASSERT_EQ(info.code, 0) << info.out;
  std::istringstream lines(info.out);
  int pages = 0;
  for (std::string l; std::getline(lines, l);) {
    if (l.rfind("Pages:", 0) == 0) pages = std::stoi(l.substr(6));
  }
  // A title page for the book and for chapter 1, the general explanation, and
  // each of chapter 1's screens with its title and menu.
  EXPECT_GE(pages, 2 + 1 + 25);
  const Output text = Shell("pdftotext '" + pdf + "' -");
  ASSERT_EQ(text.code, 0);
  // Lines of the records, word by word in reading order.
  for (const char* words : {"השלד נותן לגוף צורה", "מערכת העצמות", "הגולגולת"}) {
    EXPECT_NE(text.out.find(words), std::string::npos) << words;
  }
}

TEST(AtlasFailure, AFolderThatCannotBeMadeEndsWithItsName) {
  const fs::path dir = testing_support::ScratchDir("atlas-fail");
  std::ofstream(dir / "file") << "not a folder";
  const std::string target = (dir / "file" / "atlas").string();
  const Output r = Shell("'" ANATOMY_BINARY "' --atlas '" + target + "' --data '" ANATOMY_DATA "'");
  EXPECT_EQ(r.code, 1) << r.out;
  EXPECT_NE(r.out.find(target), std::string::npos) << r.out;
}

// The record file is read as the program reads it, however it is planted.
TEST(AtlasFailure, ARecordFileThatIsNoFileEndsWithItsName) {
  struct Case {
    const char* plant;  // run in a copy of the data
    const char* said;
  };
  const Case cases[] = {
      {"rm korib.dat && ln -s /dev/zero korib.dat", "korib.dat: is a link out of the data folder"},
      {"rm korib.dat && mkdir korib.dat", "korib.dat: is a folder, not a file"},
      {"rm korib.dat && mkfifo korib.dat", "korib.dat: is not a regular file"},
      {"rm korib.dat", "korib.dat: is missing"},
  };
  for (const Case& c : cases) {
    const fs::path dir = testing_support::ScratchDir("atlas-records");
    fs::copy(ANATOMY_DATA, dir / "data", fs::copy_options::recursive);
    ASSERT_EQ(Shell("cd '" + (dir / "data").string() + "' && " + c.plant).code, 0) << c.plant;
    const Output r = Shell("timeout 60 '" ANATOMY_BINARY "' --atlas '" + (dir / "out").string() + "' --data '" +
                           (dir / "data").string() + "'");
    EXPECT_EQ(r.code, 1) << c.plant << "\n" << r.out;
    EXPECT_NE(r.out.find(std::string("anatomy: atlas: ") + c.said + "\n"), std::string::npos) << r.out;
  }
}

// Links planted in the output folder are refused, never written through.
TEST(AtlasFailure, ALinkInTheOutputFolderIsRefusedAndItsTargetLeftAlone) {
  struct Case {
    const char* link;    // in the output folder
    const char* target;  // outside it
    bool target_exists;
  };
  const Case cases[] = {
      {"00/general.png", "victim.txt", true},
      {"atlas.pdf", "made-elsewhere.pdf", false},
      {"01.png", "victim.txt", true},
      {"01", "elsewhere", true},
  };
  for (const Case& c : cases) {
    const fs::path dir = testing_support::ScratchDir("atlas-links");
    const fs::path out = dir / "out";
    fs::create_directories(out / "00");
    std::ofstream(dir / "victim.txt") << "keep";
    fs::create_directories(dir / "elsewhere");
    fs::create_symlink(dir / c.target, out / c.link);
    const Output r = Shell("'" ANATOMY_BINARY "' --atlas '" + out.string() + "' --data '" ANATOMY_DATA "'");
    EXPECT_EQ(r.code, 1) << c.link << "\n" << r.out;
    EXPECT_NE(r.out.find((out / c.link).string() + ": is a link; it is not followed"), std::string::npos) << r.out;
    EXPECT_EQ(fs::exists(dir / c.target), c.target_exists) << c.link;
    EXPECT_EQ(ReadBytes(dir / "victim.txt").size(), 4u) << c.link;
    EXPECT_TRUE(fs::is_empty(dir / "elsewhere")) << c.link;
    // No temporary file is left behind.
    for (const auto& e : fs::recursive_directory_iterator(out)) EXPECT_NE(e.path().extension(), ".tmp") << e.path();
  }
}

}  // namespace
