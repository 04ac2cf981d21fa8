// The chapters of the muscles, the nerves and the senses run as a pupil runs
// them, with their animations: what a key does during each, and that the heap
// is as it was after many visits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/chapters/chapters.h"
#include "app/lessons/engine.h"
#include "app/lessons/footprint.h"
#include "app/observer.h"
#include "app/state.h"
#include "platform/dos.h"
#include "screen/vga_draw.h"
#include "tests/lesson_fixture.h"

namespace {

using testing_support::Keys;

namespace mark = app::lessons::mark;
using app::lessons::Chapter;
using testing_support::LessonRun;

// The keys a pupil presses to go through a lesson with Enter: one a wait, and
// one more for each key an animation reads and drops.
int KeysFor(const app::lessons::Lesson& lesson) {
  int n = 0;
  for (const auto& screen : lesson.screens) {
    for (const auto& m : app::lessons::FootprintOf(screen)) {
      n += std::holds_alternative<mark::Wait>(m) || std::holds_alternative<mark::KeyDropped>(m);
    }
  }
  return n;
}

// Counts the waits of each screen as they come; every wait, the menu's too,
// with the key it found (the answer to the wait before it).
class WaitCount : public app::Observer {
 public:
  WaitCount() { app::SetObserver(this); }
  ~WaitCount() override { app::SetObserver(nullptr); }
  void BeforeWait(bool) override {
    const auto& p = app::CurrentPlace;
    const bool lesson = p.stage == app::Stage::kLesson;
    places.push_back(lesson ? std::string(1, p.lesson) + "-" + std::to_string(p.screen) : std::string("menu"));
    found.push_back(app::LastKey);
    if (lesson) waits.push_back(places.back());
  }
  // The key that answered the first wait at `place`; 0 when no wait came after it.
  char AnswerAt(const std::string& place) const {
    for (std::size_t i = 0; i + 1 < places.size(); ++i)
      if (places[i] == place) return found[i + 1];
    return 0;
  }
  std::vector<std::string> waits;  // the lessons' own
  std::vector<std::string> places;
  std::vector<char> found;
};

TEST(ChapterRuns, EachChapterChainsFromItsFirstLessonToItsEnd) {
  struct Case {
    const Chapter* chapter;
    bool menu;
  };
  for (const Case& c : std::vector<Case>{
           {app::chapters::Muscles(), false}, {app::chapters::Nerves(), true}, {app::chapters::Senses(), true}}) {
    int keys = 0;
    for (const auto& l : c.chapter->lessons) keys += KeysFor(l);
    // The menu's first line, every wait with Enter, then Esc at the menu.
    LessonRun run((c.menu ? "key 1\n" : "") + Keys("Enter", keys) + (c.menu ? "key Esc\n" : ""));
    const std::size_t blocks = run.machine().heap.BlocksInUse();
    WaitCount seen;
    try {
      app::lessons::RunChapterScript(*c.chapter);
    } catch (const platform::ProgramHalt&) {
      ADD_FAILURE() << "chapter " << c.chapter->key << " waited for more keys after "
                    << (seen.waits.empty() ? "none" : seen.waits.back());
      continue;
    }
    EXPECT_EQ(app::LastKey, app::kEsc) << c.chapter->key;
    EXPECT_EQ(run.machine().heap.BlocksInUse(), blocks) << c.chapter->key;
    // Every lesson was run, in order, to its last screen.
    ASSERT_FALSE(seen.waits.empty());
    const auto& last = c.chapter->lessons.back();
    EXPECT_EQ(seen.waits.back(), std::string(1, last.key) + "-" + std::to_string(last.screens.size()))
        << c.chapter->key;
  }
}

TEST(ChapterRuns, TheOrderOfTheBrainIsShownAgainOnOneAndGoesOnOnAnyOtherKey) {
  const auto& lesson = app::chapters::Nerves()->lessons.front();
  struct Case {
    const char* after;  // the keys at the animation's last wait
    int shown;          // how many times the animation ran to that wait
  };
  for (const Case& c : std::vector<Case>{{"key 1\nkey Enter\n", 2}, {"key 1\nkey 1\nkey x\n", 3}, {"key Esc\n", 1}}) {
    // Two pages, the animation's wait(s), then Esc at the page after it.
    LessonRun run(std::string("key Enter\nkey Enter\n") + c.after + "key Esc\n");
    WaitCount seen;
    app::lessons::RunLesson(lesson);
    int shown = 0;
    for (const auto& w : seen.waits) shown += w == "1-3";
    EXPECT_EQ(shown, c.shown) << c.after;
    // Esc at the animation's wait does not end the lesson: its next page comes.
    ASSERT_FALSE(seen.waits.empty());
    EXPECT_EQ(seen.waits.back(), "1-4") << c.after;
  }
}

TEST(ChapterRuns, AKeyDuringTheArmAnimationAnswersTheNextWait) {
  // Five screens to the animation, then Esc while the arm moves.
  LessonRun run(Keys("Enter", 5) + "wait 1000\nkey Esc\n");
  const std::size_t blocks = run.machine().heap.BlocksInUse();
  WaitCount seen;
  app::lessons::RunChapterScript(*app::chapters::Muscles());
  EXPECT_EQ(app::LastKey, app::kEsc);
  // The Esc stopped the animation and ended the lesson at the wait after it.
  ASSERT_FALSE(seen.waits.empty());
  EXPECT_EQ(seen.waits.back(), "1-6");
  EXPECT_EQ(run.machine().heap.BlocksInUse(), blocks);
}

TEST(ChapterRuns, AnArrowThatEndsAnAnimationIsDroppedWithBothItsCodes) {
  struct Case {
    const Chapter* chapter;
    std::string before;    // up to the animation
    std::string after;     // after the arrow and the 'x' for the wait after the animation
    const char* answered;  // that wait, when another wait follows it
  };
  const Case cases[] = {
      // The heartbeat, then W, then a page.
      {app::chapters::Blood(), "key 2\n", "key Esc\nkey Esc\n", "2-1"},
      // A page, the reflex, then WE; the nerves' last lesson follows.
      {app::chapters::Nerves(), "key 5\nkey Enter\n", "key Esc\nkey Esc\n", "5-2"},
      // The muscles' last screen: the heartbeat, then WE, and the chapter ends.
      {app::chapters::Muscles(), Keys("Enter", 9), "", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("chapter ") + c.chapter->key);
    LessonRun run(c.before + "wait 500\nkey Right\nkey x\n" + c.after);
    WaitCount seen;
    try {
      app::lessons::RunChapterScript(*c.chapter);
    } catch (const platform::ProgramHalt&) {
      ADD_FAILURE() << "the chapter waited for more keys after " << (seen.places.empty() ? "none" : seen.places.back());
      continue;
    }
    if (c.answered) {
      EXPECT_EQ(seen.AnswerAt(c.answered), 'x') << "the wait after the animation, " << c.answered;
    }
    // Every key of the script was read: the next poll finds none to type.
    bool typed_later = false;
    try {
      platform::Delay(20);
      typed_later = platform::KeyPressed();
    } catch (const platform::ProgramHalt&) {
    }
    EXPECT_FALSE(typed_later) << "the chapter ended before the script's last key";
  }
}

// Pushes a key when the clock reaches a time.
class KeyAt : public platform::Host {
 public:
  explicit KeyAt(std::uint64_t at_ns) : at_ns_(at_ns) {}
  void OnIdle(platform::Machine&, bool) override {}
  void OnTime(platform::Machine& m) override {
    if (!typed_ && m.clock.Nanos() >= at_ns_) {
      m.TypeKey({0x1C, 13});
      typed_ = true;
      typed_ns = m.clock.Nanos();
    }
  }
  std::uint64_t typed_ns = 0;

 private:
  std::uint64_t at_ns_;
  bool typed_ = false;
};

TEST(ChapterRuns, TheHeartStopsAtMostOneBeatAfterAKeyAndDropsIt) {
  for (const std::uint16_t df : {1, 3}) {
    LessonRun run("");
    app::DelayFactor = df;
    platform::Machine& m = run.machine();
    KeyAt host(m.clock.Nanos() + 1'234'000'000);
    m.SetHost(&host);
    app::lessons::PlayAnimation(app::chapters::kHeartBeatAnim);
    m.SetHost(nullptr);
    ASSERT_GT(host.typed_ns, 0u);
    const std::uint64_t beat_ns = std::uint64_t{200} * df * 1'000'000;
    // The beat under way, and one more.
    EXPECT_LE(m.clock.Nanos() - host.typed_ns, 2 * beat_ns + 50'000'000) << df;
    EXPECT_TRUE(m.keys.Empty()) << "the key is read and dropped";
    EXPECT_EQ(screen::GetPixel(0, 0), 0);
  }
}

TEST(ChapterRuns, APointerCircleLeavesThePictureUnderItAsItWas) {
  LessonRun run("");
  platform::Machine& m = run.machine();
  for (std::int16_t y = 0; y < 200; ++y) {
    for (std::int16_t x = 0; x < 320; ++x) screen::PutPixel(x, y, static_cast<std::uint8_t>((x * 7 + y * 13) % 251));
  }
  const std::vector<std::uint8_t> before(m.vga.memory.begin(), m.vga.memory.begin() + 64000);
  const std::size_t blocks = m.heap.BlocksInUse();
  // The centres the order screen gives, and one at the screen's corner.
  std::vector<app::Point> centres = {{8, 8}};
  for (const auto& mk : app::lessons::FootprintOf({app::lessons::step::Animate{&app::chapters::kNerveSignalAnim}})) {
    if (const auto* f = std::get_if<mark::Figure>(&mk)) {
      const app::Point c{static_cast<std::int16_t>((f->box.x1 + f->box.x2) / 2),
                         static_cast<std::int16_t>((f->box.y1 + f->box.y2) / 2)};
      if (!(centres.back() == c)) centres.push_back(c);
    }
  }
  ASSERT_GT(centres.size(), 1u);
  app::lessons::ScreenPlayer p;
  for (const app::Point at : centres) {
    app::chapters::PointerCircle(p, at);
    EXPECT_TRUE(std::equal(before.begin(), before.end(), m.vga.memory.begin())) << at.x << "," << at.y;
  }
  EXPECT_EQ(m.heap.BlocksInUse(), blocks);
}

TEST(ChapterRuns, TwentyVisitsToEachChapterLeaveTheHeapAsItWas) {
  struct Case {
    const Chapter* chapter;
    const char* visit;  // into a lesson, out by Esc at its first WE, out of the chapter
  };
  for (const Case& c : std::vector<Case>{{app::chapters::Muscles(), "key Esc\n"},
                                         {app::chapters::Nerves(), "key 1\nkey Esc\nkey 5\nkey Esc\nkey Esc\n"},
                                         {app::chapters::Senses(), "key 2\nkey Esc\nkey 7\nkey Esc\nkey Esc\n"}}) {
    std::string script;
    for (int i = 0; i < 20; ++i) script += c.visit;
    LessonRun run(script);
    const std::size_t blocks = run.machine().heap.BlocksInUse();
    const std::uint32_t largest = run.machine().heap.LargestFree();
    for (int i = 0; i < 20; ++i) app::lessons::RunChapterScript(*c.chapter);
    EXPECT_EQ(run.machine().heap.BlocksInUse(), blocks) << c.chapter->key;
    EXPECT_EQ(run.machine().heap.LargestFree(), largest) << c.chapter->key;
  }
}

}  // namespace
