// A folder's files as the program opens them: what is no plain file of the
// folder is refused at once, and named for what it is.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/damaged_files.h"
#include "platform/filesystem.h"
#include "tests/scratch_dir.h"

namespace {

namespace fs = std::filesystem;

// One thing to put where a file is expected. The text in said also decides the outcome: the tests
// read an empty string as a file that must open.
struct Planted {
  const char* what;
  void (*make)(const fs::path& at);
  const char* said;  // FileErrorText of the refusal; "" when the file opens
};

// Relative link targets are resolved from the folder that holds the link: other.dat stays inside
// data, ../outside.dat leaves it, and a link to its own name loops.
const Planted kPlanted[] = {
    {"a plain file", [](const fs::path& at) { std::ofstream(at) << "bytes"; }, ""},
    {"a link to a file of the folder", [](const fs::path& at) { fs::create_symlink("other.dat", at); }, ""},
    {"nothing", [](const fs::path&) {}, "is missing"},
    {"a pipe", [](const fs::path& at) { ::mkfifo(at.c_str(), 0644); }, "is not a regular file"},
    {"a link to a device", [](const fs::path& at) { fs::create_symlink("/dev/zero", at); },
     "is a link out of the data folder"},
    {"a folder", [](const fs::path& at) { fs::create_directory(at); }, "is a folder, not a file"},
    {"a link to a folder of the folder", [](const fs::path& at) { fs::create_symlink("sub", at); },
     "is a folder, not a file"},
    {"a link loop", [](const fs::path& at) { fs::create_symlink(at.filename(), at); },
     "is a link that leads round in a loop"},
    {"a link to nothing", [](const fs::path& at) { fs::create_symlink("gone.dat", at); },
     "is a link to a file that does not exist"},
    {"a link out of the folder", [](const fs::path& at) { fs::create_symlink("../outside.dat", at); },
     "is a link out of the data folder"},
};

fs::path Folder(const std::string& name) {
  // The data folder sits one level down, so that outside.dat is beyond it but still within the
  // scratch directory. Each case plants x.dat again, which relies on ScratchDir handing back an
  // empty directory: creating a link fails if the name is taken.
  const fs::path dir = testing_support::ScratchDir(name) / "data";
  fs::create_directories(dir / "sub");
  std::ofstream(dir / "other.dat") << "other";
  std::ofstream(dir.parent_path() / "outside.dat") << "outside";
  return dir;
}

TEST(DirectoryFiles, WhatStandsInAFilesPlaceIsNamedWhenItIsOpenedForReading) {
  for (const Planted& p : kPlanted) {
    const fs::path dir = Folder("planted-read");
    p.make(dir / "x.dat");
    platform::DirectoryFileSystem files(dir.string());
    // Neither mode may create the file: with nothing planted, the second pass must still report it
    // as missing.
    for (const platform::OpenMode mode : {platform::OpenMode::kRead, platform::OpenMode::kReadWrite}) {
      // Starts at a value other than 0, so that an Open that succeeds without setting error is
      // caught.
      int error = -1;
      // Opening a pipe for reading can block until a writer appears, so a plain open here could
      // hang the test instead of failing it.
      const auto f = files.Open("x.dat", mode, error);
      EXPECT_EQ(f != nullptr, *p.said == '\0') << p.what;
      EXPECT_EQ(error == 0 ? std::string() : platform::FileErrorText(error), p.said) << p.what;
    }
  }
}

TEST(DirectoryFiles, WritingAFileNeverFollowsALinkOutNorOpensAPipe) {
  for (const Planted& p : kPlanted) {
    const fs::path dir = Folder("planted-write");
    p.make(dir / "x.dat");
    platform::DirectoryFileSystem files(dir.string());
    int error = -1;
    // Had the link been followed, outside.dat would have been emptied, and reading it would give
    // end of file in place of its first letter.
    const auto f = files.Open("x.dat", platform::OpenMode::kCreate, error);
    // Nothing outside the folder is made or changed.
    EXPECT_EQ(std::ifstream(dir.parent_path() / "outside.dat").get(), 'o') << p.what;
    // Creating a file through a link to nothing would make the link's target, here gone.dat.
    EXPECT_FALSE(fs::exists(dir / "gone.dat")) << p.what;
    // A missing file is made; anything else that is not a file of the folder is refused.
    const bool made = *p.said == '\0' || std::string(p.said) == "is missing";
    EXPECT_EQ(f != nullptr, made) << p.what;
    EXPECT_EQ(error == 0, made) << p.what;
    if (made) {
      // This check follows links, so it also holds where x.dat is a link to other.dat.
      EXPECT_TRUE(fs::is_regular_file(dir / "x.dat")) << p.what;
    }
  }
}

}  // namespace
