// Every chapter walked headless, each screen at its waits and during its
// animations, against the screens checked in under tests/golden (a list of
// names and digests per chapter, and each screen as a palette PNG). A screen
// that differs is written, expected, actual and difference, under the test's
// own temporary folder. After an intended change of the screens, rewrite them:
//   ANATOMY_UPDATE_GOLDEN=1 build/tests/unit_tests --gtest_filter='GoldenScreens.Every*'
// and look at the screens that changed (the atlas draws them).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "app/chapters/registry.h"
#include "app/lessons/footprint.h"
#include "app/program.h"
#include "atlas/walker.h"
#include "platform/machine.h"
#include "tests/golden_files.h"
#include "tests/run_program.h"
#include "tests/scratch_dir.h"

namespace {

struct Taken {
  testing_support::GoldenScreen screen;
  bool at_wait = false;
};

const app::lessons::Chapter* walked_chapter = nullptr;
std::vector<Taken>* taken = nullptr;

void WalkMain() {
  app::StartUp();
  atlas::WalkChapter(*walked_chapter, atlas::Route::kGolden, [](const atlas::Shot& s) {
    Taken t{{s.name, {s.vram.begin(), s.vram.end()}, s.dac}, s.at_wait};
    // A screen taken again (a lesson left by Esc) is told apart by its count.
    const auto times = std::count_if(taken->begin(), taken->end(), [&s](const Taken& o) {
      return o.screen.name == s.name || o.screen.name.rfind(s.name + ".", 0) == 0;
    });
    if (times > 0) t.screen.name += "." + std::to_string(times + 1);
    taken->push_back(std::move(t));
  });
}

std::vector<Taken> Walk(const app::lessons::Chapter& chapter) {
  std::vector<Taken> out;
  platform::MachineConfig cfg;
  cfg.start_ns = std::uint64_t{9} * 3600 * 1000000000u;
  cfg.seed = 1;
  platform::Machine machine(cfg,
                            std::make_unique<platform::DirectoryFileSystem>(testing_support::ShippedData().string()));
  walked_chapter = &chapter;
  taken = &out;
  const int code = platform::RunProgram(WalkMain);
  EXPECT_EQ(code, 0);
  return out;
}

TEST(GoldenScreens, EveryChapterDrawsItsScreensAsCheckedIn) {
  const bool update = std::getenv("ANATOMY_UPDATE_GOLDEN") != nullptr;
  const auto out = testing_support::ScratchDir("golden");
  for (char key = '1'; key <= '9'; ++key) {
    const app::lessons::Chapter* chapter = app::chapters::ChapterScript(key);
    if (!chapter) continue;
    const auto golden = std::filesystem::path(ANATOMY_SOURCE) / "tests" / "golden";
    const testing_support::GoldenPlace place{golden / (std::string("chapter") + key + ".txt"),
                                             golden / (std::string("chapter") + key)};
    std::vector<testing_support::GoldenScreen> now;
    for (Taken& t : Walk(*chapter)) now.push_back(std::move(t.screen));
    if (update) {
      testing_support::WriteGolden(place,
                                   std::string("Screens of chapter ") + key +
                                       " in the order of the walk: name, digest of video memory and DAC; "
                                       "chapter" +
                                       key + "/NAME.png holds each.",
                                   now);
      continue;
    }
    const auto faults = testing_support::CompareWithGolden(place, now, out / (std::string("chapter") + key));
    for (const std::string& f : faults) ADD_FAILURE() << "chapter " << key << ", " << f;
  }
}

// Checks on what the screens show at their waits, with the places the scripts give.
TEST(GoldenScreens, BlinksFramePicturesAndSlidesLeaveNoTrail) {
  namespace mark = app::lessons::mark;
  for (char key = '1'; key <= '9'; ++key) {
    const app::lessons::Chapter* chapter = app::chapters::ChapterScript(key);
    if (!chapter) continue;
    for (const Taken& t : Walk(*chapter)) {
      const app::lessons::Steps* screen = atlas::StepsOf(*chapter, t.screen.name.substr(0, t.screen.name.find('.')));
      if (!t.at_wait || !screen) continue;
      auto px = [&t](int x, int y) { return t.screen.vram[static_cast<std::size_t>(y) * 320 + x]; };
      const app::lessons::Footprint f = app::lessons::FootprintOf(*screen);
      std::map<int, std::vector<app::Point>> puts;  // put places of each slot, in order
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
          EXPECT_GE(drawn, all / 8) << "chapter " << key << " " << t.screen.name << ": the blink at (" << b->area.x1
                                    << ", " << b->area.y1 << ") frames " << drawn << " drawn pixels of " << all;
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
        ASSERT_GT(width, 0) << t.screen.name;
        int trail = 0;
        for (int x = std::min(first, last) + width; x < std::max(first, last) + width; ++x) {
          for (int y = places.front().y; y < places.front().y + height && y < 200; ++y) trail += px(x, y) != 0;
        }
        EXPECT_EQ(trail, 0) << "chapter " << key << " " << t.screen.name << ": the slide of image " << slot
                            << " leaves a trail";
      }
    }
  }
}

}  // namespace
