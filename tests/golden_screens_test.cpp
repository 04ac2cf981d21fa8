// Every chapter walked headless, each screen at its waits and during its
// animations, against the digests checked in under tests/golden. After an
// intended change of the screens, rewrite them:
//   ANATOMY_UPDATE_GOLDEN=1 build/tests/unit_tests --gtest_filter='GoldenScreens*'
// and look at the screens that changed (the atlas draws them).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/chapters/registry.h"
#include "app/program.h"
#include "atlas/walker.h"
#include "host/capture.h"
#include "platform/machine.h"

namespace {

struct Taken {
  std::string name;
  std::string digest;
};

const app::lessons::Chapter* walked_chapter = nullptr;
std::vector<Taken>* taken = nullptr;
std::filesystem::path* shots_dir = nullptr;

std::string Hex(std::uint64_t v) {
  char buf[20];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(v));
  return buf;
}

void WalkMain() {
  app::StartUp();
  atlas::WalkChapter(*walked_chapter, atlas::Route::kGolden, [](const atlas::Shot& s) {
    taken->push_back({s.name, Hex(atlas::Digest(s))});
    // Kept for a look when a screen differs.
    platform::Vga vga;
    std::copy(s.vram.begin(), s.vram.end(), vga.memory.begin());
    vga.dac = s.dac;
    host::WriteShot((*shots_dir / (std::to_string(taken->size()) + "-" + s.name + ".png")).string(), vga);
  });
}

std::vector<Taken> Walk(const app::lessons::Chapter& chapter, const std::filesystem::path& dir) {
  std::vector<Taken> out;
  std::filesystem::path d = dir;
  platform::MachineConfig cfg;
  cfg.start_ns = std::uint64_t{9} * 3600 * 1000000000u;
  cfg.seed = 1;
  platform::Machine machine(cfg, std::make_unique<platform::DirectoryFileSystem>(ANATOMY_DATA));
  walked_chapter = &chapter;
  taken = &out;
  shots_dir = &d;
  const int code = platform::RunProgram(WalkMain);
  EXPECT_EQ(code, 0);
  return out;
}

std::vector<Taken> ReadGolden(const std::filesystem::path& p) {
  std::vector<Taken> out;
  std::ifstream in(p);
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream ls(line);
    Taken t;
    ls >> t.name >> t.digest;
    out.push_back(t);
  }
  return out;
}

TEST(GoldenScreens, EveryChapterDrawsItsScreensAsCheckedIn) {
  const bool update = std::getenv("ANATOMY_UPDATE_GOLDEN") != nullptr;
  for (char key = '1'; key <= '9'; ++key) {
    const app::lessons::Chapter* chapter = app::chapters::ChapterScript(key);
    if (!chapter) continue;
    const std::string file = std::string("chapter") + key + ".txt";
    const auto golden_path = std::filesystem::path(ANATOMY_SOURCE) / "tests" / "golden" / file;
    const auto dir = std::filesystem::temp_directory_path() / ("anatomy-golden-" + std::string(1, key));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::vector<Taken> now = Walk(*chapter, dir);
    if (update) {
      std::ofstream out(golden_path);
      out << "# Screens of chapter " << key << " in the order of the walk: name, digest of video memory and DAC.\n";
      for (const Taken& t : now) out << t.name << " " << t.digest << "\n";
      continue;
    }
    const std::vector<Taken> want = ReadGolden(golden_path);
    ASSERT_FALSE(want.empty()) << golden_path << " is missing: write it with ANATOMY_UPDATE_GOLDEN=1";
    const std::size_t n = std::min(now.size(), want.size());
    for (std::size_t i = 0; i < n; ++i) {
      EXPECT_EQ(now[i].name, want[i].name) << "chapter " << key << ", shot " << i + 1;
      EXPECT_EQ(now[i].digest, want[i].digest)
          << "chapter " << key << ", shot " << i + 1 << " (" << now[i].name << ") differs; see " << dir;
    }
    EXPECT_EQ(now.size(), want.size()) << "chapter " << key << ": shots taken";
  }
}

}  // namespace
