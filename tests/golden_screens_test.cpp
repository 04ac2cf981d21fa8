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
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/chapters/registry.h"
#include "app/lessons/footprint.h"
#include "app/program.h"
#include "atlas/walker.h"
#include "host/capture.h"
#include "platform/machine.h"
#include "tests/run_program.h"

namespace {

struct Taken {
  std::string name;
  std::string digest;
  bool at_wait = false;
  std::vector<std::uint8_t> vram;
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
    taken->push_back({s.name, Hex(atlas::Digest(s)), s.at_wait, {s.vram.begin(), s.vram.end()}});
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
  platform::Machine machine(cfg,
                            std::make_unique<platform::DirectoryFileSystem>(testing_support::ShippedData().string()));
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

// The screen of a lesson that a shot "LL-SS" names, or nullptr.
const app::lessons::Screen* ScreenOf(const app::lessons::Chapter& c, const std::string& name) {
  if (name.size() != 5 || name[2] != '-') return nullptr;
  const char lesson = static_cast<char>('0' + std::stoi(name.substr(0, 2)));
  const int n = std::stoi(name.substr(3));
  for (const auto& l : c.lessons) {
    if (l.key == lesson && n >= 1 && n <= static_cast<int>(l.screens.size())) {
      return &l.screens[static_cast<std::size_t>(n - 1)];
    }
  }
  return nullptr;
}

// Checks on what the screens show at their waits, with the places the scripts give.
TEST(GoldenScreens, BlinksFramePicturesAndSlidesLeaveNoTrail) {
  namespace mark = app::lessons::mark;
  for (char key = '1'; key <= '9'; ++key) {
    const app::lessons::Chapter* chapter = app::chapters::ChapterScript(key);
    if (!chapter) continue;
    const auto dir = std::filesystem::temp_directory_path() / ("anatomy-frames-" + std::string(1, key));
    std::filesystem::create_directories(dir);
    for (const Taken& t : Walk(*chapter, dir)) {
      const app::lessons::Screen* screen = ScreenOf(*chapter, t.name);
      if (!t.at_wait || !screen) continue;
      auto px = [&t](int x, int y) { return t.vram[static_cast<std::size_t>(y) * 320 + x]; };
      const app::lessons::Footprint f = app::lessons::FootprintOf(*screen);
      std::map<int, std::vector<app::lessons::Point>> puts;  // put places of each slot, in order
      for (const auto& m : f) {
        if (const auto* b = std::get_if<mark::Blink>(&m)) {
          // Inside the frame, the picture it points at: not the blank screen or the panel.
          int drawn = 0, all = 0;
          for (int y = b->area.y1 + 1; y < b->area.y2; ++y) {
            for (int x = b->area.x1 + 1; x < b->area.x2; ++x) {
              ++all;
              drawn += px(x, y) != 0 && px(x, y) != 1;
            }
          }
          EXPECT_GE(drawn, all / 8) << "chapter " << key << " " << t.name << ": the blink at (" << b->area.x1 << ", "
                                    << b->area.y1 << ") frames " << drawn << " drawn pixels of " << all;
        } else if (const auto* p = std::get_if<mark::Put>(&m)) {
          puts[p->slot].push_back(p->at);
        }
      }
      // An image slid along a row one pixel a step leaves its last column at
      // each place it passed: that column must be blank.
      for (const auto& [slot, places] : puts) {
        if (places.size() < 3 || places[0].y != places[1].y || std::abs(places[0].x - places[1].x) != 1) continue;
        const int first = places.front().x, last = places.back().x;
        // The width of the grabbed image: from the first grab of the slot in the chapter menu or the screen.
        int width = 0, height = 0;
        for (const auto* steps : {&chapter->menu, screen}) {
          for (const auto& m : app::lessons::FootprintOf(*steps)) {
            if (const auto* g = std::get_if<mark::Grab>(&m); g && g->slot == slot) {
              width = g->area.x2 - g->area.x1 + 1;
              height = g->area.y2 - g->area.y1 + 1;
            }
          }
        }
        ASSERT_GT(width, 0) << t.name;
        int trail = 0;
        for (int x = std::min(first, last) + width; x < std::max(first, last) + width; ++x) {
          for (int y = places.front().y; y < places.front().y + height && y < 200; ++y) trail += px(x, y) != 0;
        }
        EXPECT_EQ(trail, 0) << "chapter " << key << " " << t.name << ": the slide of image " << slot
                            << " leaves a trail";
      }
    }
  }
}

}  // namespace
