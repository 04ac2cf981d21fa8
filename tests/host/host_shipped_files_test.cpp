// The manifest of the shipped files: what it lists, and which changes to a
// file it tells.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "host/shipped_files.h"
#include "tests/scratch_dir.h"

namespace {

namespace fs = std::filesystem;

void Write(const fs::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }

fs::path Shipped(const std::string& name) {
  const fs::path dir = testing_support::ScratchDir(name);
  Write(dir / "a.pvi", std::string("\x01\x02picture", 9));
  Write(dir / "Hebrew.bin", "glyphs");
  Write(dir / "set.dat", "1111\r\n");
  Write(dir / "set.dat.12-ab.tmp", "0000\r\n");
  Write(dir / "cmake_install.cmake", "# the build's own");
  Write(dir / "a.tmp", "x");
  fs::create_directory(dir / "folder");
  std::ofstream(dir / host::kManifestName) << host::ManifestOf(dir.string());
  return dir;
}

TEST(ShippedFiles, TheManifestListsTheDataFilesAlone) {
  const fs::path dir = Shipped("manifest-lists");
  // CRC-32, size and name, in name order; the settings, temporary files, folders and
  // what has no DOS name left out.
  EXPECT_EQ(host::ManifestOf(dir.string()), "de1f4262 6 Hebrew.bin\n38e09767 9 a.pvi\n");
}

TEST(ShippedFiles, EveryChangeToAReadFileIsToldAndNothingElse) {
  struct Case {
    const char* what;
    void (*change)(const fs::path& dir);
    std::vector<std::string> changed;
  };
  const Case cases[] = {
      {"nothing", [](const fs::path&) {}, {}},
      {"a byte appended", [](const fs::path& d) { std::ofstream(d / "a.pvi", std::ios::app) << 'x'; }, {"a.pvi"}},
      {"one bit flipped", [](const fs::path& d) { Write(d / "a.pvi", std::string("\x01\x02picturf", 9)); }, {"a.pvi"}},
      {"cut short", [](const fs::path& d) { Write(d / "Hebrew.bin", "glyph"); }, {"Hebrew.bin"}},
      {"removed", [](const fs::path& d) { fs::remove(d / "Hebrew.bin"); }, {}},
      {"the settings changed", [](const fs::path& d) { Write(d / "set.dat", "0000\r\n"); }, {}},
      {"the manifest removed",
       [](const fs::path& d) {
         Write(d / "a.pvi", "other");
         fs::remove(d / host::kManifestName);
       },
       {}},
      {"a file not in the manifest", [](const fs::path& d) { Write(d / "new.pvi", "x"); }, {}},
  };
  for (const Case& c : cases) {
    const fs::path dir = Shipped("manifest-changes");
    c.change(dir);
    EXPECT_EQ(host::ChangedShippedFiles(dir.string(), {"a.pvi", "Hebrew.bin", "set.dat", "new.pvi"}), c.changed)
        << c.what;
  }
  // A file the run did not read is not looked at.
  const fs::path dir = Shipped("manifest-unread");
  Write(dir / "a.pvi", "changed");
  EXPECT_EQ(host::ChangedShippedFiles(dir.string(), {"Hebrew.bin"}), std::vector<std::string>{});
}

}  // namespace
