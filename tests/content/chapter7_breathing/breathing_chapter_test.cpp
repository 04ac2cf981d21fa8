// The respiratory chapter: the chest breathing out and in, the chain of its
// lessons, and the saved image its menu keeps for lesson 3.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/chapters/chapters.h"
#include "app/lessons/engine.h"
#include "app/lessons/footprint.h"
#include "app/lessons/saved_images.h"
#include "app/observer.h"
#include "app/state.h"
#include "platform/keyboard.h"
#include "platform/machine.h"
#include "screen/chooser.h"
#include "screen/guard.h"
#include "screen/vga_draw.h"
#include "tests/lesson_fixture.h"
#include "tests/line_pictures.h"
#include "tests/run_program.h"
#include "tests/scripted_machine.h"

namespace {

using testing_support::Keys;
using testing_support::Waits;

namespace mark = app::lessons::mark;
using app::Box;
using app::Place;
using app::Stage;

// A player that records what the animation does; a key comes after a given
// number of key tests.
class RecordingPlayer : public app::lessons::Player {
 public:
  explicit RecordingPlayer(int key_at_test) : key_at_test_(key_at_test) {}
  void Do(const app::lessons::Step& s) override {
    if (const auto* p = std::get_if<app::lessons::step::Put>(&s)) puts.push_back(*p);
  }
  void Wait(std::uint32_t ms) override { fixed_ms += ms; }
  void WaitDF(std::uint32_t ms) override { df_ms += ms; }
  bool KeyWaiting() override { return ++tests >= key_at_test_ && key_at_test_ > 0; }
  bool InputWaiting() override { return KeyWaiting(); }
  void DropKey() override { ++dropped; }
  int Random3() override { return 0; }
  void Tone(std::uint16_t) override {}
  void ToneOff() override {}
  void Circle(app::Point, std::int16_t) override {}
  void Line(Box) override {}
  void Bar(Box, std::uint8_t) override {}
  char GetLastKey() override { return last_key; }
  void SetLastKey(char k) override { last_key = k; }

  std::vector<app::lessons::step::Put> puts;
  std::uint32_t fixed_ms = 0, df_ms = 0;
  int tests = 0, dropped = 0;
  char last_key = '1';

 private:
  int key_at_test_;
};

TEST(BreathingAnim, PassesUntilAKeyWhichStaysWaiting) {
  struct Case {
    int key_at_test;  // 0: no key
    int passes;
  };
  for (const Case& c : {Case{1, 1}, Case{4, 4}, Case{9, 9}, Case{0, 9}}) {
    RecordingPlayer p(c.key_at_test);
    app::chapters::kBreathingAnim.play(p);
    const std::string where = "key at test " + std::to_string(c.key_at_test);
    ASSERT_EQ(p.puts.size(), static_cast<std::size_t>(2 * c.passes)) << where;
    for (std::size_t i = 0; i < p.puts.size(); ++i) {
      // Breathing out (image 2) first, then in (image 1), both at one place.
      EXPECT_EQ(p.puts[i].slot, i % 2 == 0 ? 2 : 1) << where << ", put " << i;
      EXPECT_EQ(p.puts[i].at, p.puts[0].at) << where << ", put " << i;
    }
    // Fixed waits: the pace does not follow the fast-computer setting.
    EXPECT_EQ(p.df_ms, 0u) << where;
    EXPECT_EQ(p.fixed_ms, static_cast<std::uint32_t>(1200 * c.passes)) << where;
    EXPECT_EQ(p.dropped, 0) << where << ": the key is left for the next wait";
  }
}

// Both pictures of the chest are put where the menu and lesson 3 grabbed them.
TEST(BreathingAnim, PutsEachImageBackWhereItWasGrabbed) {
  const auto* chapter = app::chapters::Breathing();
  std::vector<mark::Grab> grabs;
  for (const auto& m : app::lessons::FootprintOf(chapter->menu))
    if (const auto* g = std::get_if<mark::Grab>(&m)) grabs.push_back(*g);
  for (const auto& l : chapter->lessons)
    for (const auto& s : l.screens)
      for (const auto& m : app::lessons::FootprintOf(s))
        if (const auto* g = std::get_if<mark::Grab>(&m)) grabs.push_back(*g);
  RecordingPlayer p(0);
  app::chapters::kBreathingAnim.play(p);
  ASSERT_FALSE(p.puts.empty());
  for (const auto& put : p.puts) {
    bool found = false;
    for (const auto& g : grabs) {
      if (g.slot != put.slot) continue;
      found = true;
      EXPECT_EQ(put.at.x, g.area.x1) << "image " << put.slot;
      EXPECT_EQ(put.at.y, g.area.y1) << "image " << put.slot;
    }
    EXPECT_TRUE(found) << "image " << put.slot << " is grabbed nowhere";
  }
}

using testing_support::DrawShippedLinePicture;

// The chest breathing in (tm12) and out (tm11) differ only inside the area the
// breathing-out image covers when it is put back; anything else of tm12 would
// stay on the screen while the chest breathes out. tm11 lies inside the box the
// menu clears for it.
TEST(BreathingAnim, TheTwoChestsDifferOnlyWhereImageTwoIsPutBack) {
  const auto* chapter = app::chapters::Breathing();
  Box image2{}, cleared{};
  for (const auto& m : app::lessons::FootprintOf(chapter->menu)) {
    if (const auto* g = std::get_if<mark::Grab>(&m); g && g->slot == 2) image2 = g->area;
    if (const auto* f = std::get_if<mark::Fill>(&m); f && f->colour == 0 && f->area.x1 > 0) {
      if (cleared.x2 == 0) cleared = f->area;  // the first black box, before tm11
    }
  }
  ASSERT_GT(image2.x2, image2.x1);
  ASSERT_GT(cleared.x2, cleared.x1);
  const auto out = DrawShippedLinePicture("11");
  const auto in = DrawShippedLinePicture("12");
  int outside = 0, outside_box = 0, differing = 0;
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 320; ++x) {
      const std::size_t i = static_cast<std::size_t>(y * 320 + x);
      const bool in_image = x >= image2.x1 && x <= image2.x2 && y >= image2.y1 && y <= image2.y2;
      const bool in_box = x >= cleared.x1 && x <= cleared.x2 && y >= cleared.y1 && y <= cleared.y2;
      if (out[i] != in[i]) (in_image ? differing : outside) += 1;
      if (out[i] != 0 && !in_box) ++outside_box;
    }
  }
  EXPECT_EQ(outside, 0) << "pixels of the two chests that differ outside image 2";
  EXPECT_GT(differing, 500) << "the chest hardly moves";
  EXPECT_EQ(outside_box, 0) << "pixels of tm11 outside the box the menu clears";
}

// The shipped data, in memory, as the program has it, with an observer that
// notes where each wait stands.
class ChapterRun : public testing_support::LessonRun, public app::Observer {
 public:
  explicit ChapterRun(const std::string& script) : LessonRun(script) { app::SetObserver(this); }
  ~ChapterRun() override { app::SetObserver(nullptr); }

  struct WaitSeen {
    Place place;
    char last_key;       // the key that answered the wait before
    bool key_waiting;    // a key was already there
    std::size_t blocks;  // heap blocks in use
  };
  void BeforeWait(bool) override {
    waits.push_back({app::CurrentPlace, app::LastKey, platform::KeyPressed(), machine().heap.BlocksInUse()});
  }
  void AnimationStarted(const char* name, std::uint32_t, std::uint32_t) override {
    animations.push_back({name, waits.size()});
  }

  std::vector<WaitSeen> waits;
  std::vector<std::pair<std::string, std::size_t>> animations;  // name, waits before it
};

TEST(BreathingChapter, LessonOneChainsThroughTheFourthBackToTheMenu) {
  const auto& chapter = *app::chapters::Breathing();
  int waits = 0;
  std::vector<char> expected;  // the lesson of each wait, 0 for the menu
  expected.push_back(0);
  for (const auto& l : chapter.lessons) {
    waits += Waits(l);
    for (int i = 0; i < Waits(l); ++i) expected.push_back(l.key);
  }
  expected.push_back(0);
  ChapterRun run("key 1\n" + Keys("Enter", waits) + "key Esc\n");
  const std::size_t blocks = run.machine().heap.BlocksInUse();
  app::lessons::RunChapterScript(chapter);
  EXPECT_EQ(app::ChapterChoice, app::kEsc);
  EXPECT_EQ(run.machine().heap.BlocksInUse(), blocks);
  std::vector<char> seen;
  for (const auto& w : run.waits) seen.push_back(w.place.stage == Stage::kMenu ? 0 : w.place.lesson);
  EXPECT_EQ(seen, expected);
  ASSERT_EQ(run.animations.size(), 1u);
  EXPECT_EQ(run.animations[0].first, "BreathingAnim");
}

// A key pressed while the chest breathes stops it and is the answer of the
// wait after it (a W, which goes on whatever the key); Esc at the page after
// that ends the lesson, and the menu comes back.
TEST(BreathingChapter, AKeyDuringTheBreathingAnswersTheNextWait) {
  for (const char* key : {"Enter", "Esc", "Space"}) {
    const std::string script = std::string("key 3\nkey Enter\nkey ") + key + "\nkey Esc\nkey Esc\n";
    ChapterRun run(script);
    const std::size_t blocks = run.machine().heap.BlocksInUse();
    const std::uint64_t start = run.machine().clock.Nanos();
    app::lessons::RunChapterScript(*app::chapters::Breathing());
    EXPECT_EQ(app::ChapterChoice, app::kEsc) << key;
    ASSERT_EQ(run.animations.size(), 1u) << key;
    const std::size_t at = run.animations[0].second;  // the wait right after the animation
    ASSERT_GE(run.waits.size(), at + 3) << key;
    const auto& after = run.waits[at];
    EXPECT_EQ(after.place.lesson, '3') << key;
    EXPECT_TRUE(after.key_waiting) << key << ": the key pressed during the breathing is there for the wait";
    // The next wait is the page of the following screen, reached with the key as the answer.
    const auto& page = run.waits[at + 1];
    EXPECT_EQ(page.place.lesson, '3') << key;
    EXPECT_EQ(page.place.screen, after.place.screen + 1) << key;
    EXPECT_EQ(page.last_key, std::string(key) == "Esc" ? app::kEsc : std::string(key) == "Space" ? ' ' : '\r') << key;
    EXPECT_FALSE(page.key_waiting) << key;
    EXPECT_EQ(page.blocks, blocks) << key << ": lesson 3 releases both images of the chest";
    // Esc there: back at the menu.
    EXPECT_EQ(run.waits[at + 2].place.stage, Stage::kMenu) << key;
    // The key came at the first key test, so the chest breathed once (1.2 s), not nine times.
    EXPECT_LT(run.machine().clock.Nanos() - start, std::uint64_t{2} * 1200 * 1000000) << key;
  }
}

TEST(BreathingChapter, TwentyEntriesIntoTheMenuLeaveTheHeapAsItWas) {
  // Each entry leaves the menu with Esc; on the way some draw the menu again
  // over the held image 2, some run lesson 3 that releases it, some stop early.
  const std::vector<std::string> entries = {
      "key Esc\n",
      "key 2\nkey Esc\nkey Esc\n",
      "key 3\nkey Enter\nkey Enter\nkey Esc\nkey Esc\n",
      "key 3\nkey Esc\nkey 5\nkey 4\nkey Esc\nkey Esc\n",
      "key 3\nkey Enter\nkey Enter\n" + Keys("Enter", 4) + "key Esc\nkey Esc\n",
  };
  std::string script;
  for (int i = 0; i < 20; ++i) script += entries[static_cast<std::size_t>(i) % entries.size()];
  ChapterRun run(script);
  const std::size_t blocks = run.machine().heap.BlocksInUse();
  const std::uint32_t largest = run.machine().heap.LargestFree();
  for (int i = 0; i < 20; ++i) {
    app::lessons::RunChapterScript(*app::chapters::Breathing());
    ASSERT_EQ(app::ChapterChoice, app::kEsc) << "entry " << i;
  }
  EXPECT_EQ(run.machine().heap.BlocksInUse(), blocks);
  EXPECT_EQ(run.machine().heap.LargestFree(), largest);
  // In the menu the chapter holds image 2 alone, however often it is drawn.
  for (const auto& w : run.waits) {
    if (w.place.stage == Stage::kMenu) {
      EXPECT_EQ(w.blocks, blocks + 1);
    }
  }
  for (const auto& b : app::lessons::SavedImages) EXPECT_FALSE(b);
}

}  // namespace
