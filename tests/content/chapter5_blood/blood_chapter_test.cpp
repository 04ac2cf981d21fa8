// The blood-and-heart chapter run as a pupil runs it, and its two animations
// that answer keys: the white cell shown again with '1', and the pumping heart
// that a key stops after the phase under way.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <variant>
#include <vector>

#include "app/chapters/chapters.h"
#include "app/lessons/engine.h"
#include "app/lessons/footprint.h"
#include "app/observer.h"
#include "app/state.h"
#include "screen/chooser.h"
#include "screen/guard.h"
#include "screen/vga_draw.h"
#include "tests/lesson_fixture.h"
#include "tests/run_program.h"
#include "tests/scripted_machine.h"

namespace {

namespace lessons = app::lessons;
namespace mark = app::lessons::mark;
namespace step = app::lessons::step;

using BloodRun = testing_support::LessonRun;

// Each lesson screen that ran to its end, in order.
class ScreensSeen final : public app::Observer {
 public:
  ScreensSeen() { app::SetObserver(this); }
  ~ScreensSeen() override { app::SetObserver(nullptr); }
  void ScreenDone() override {
    if (app::CurrentPlace.stage == app::Stage::kLesson)
      seen.push_back({app::CurrentPlace.lesson, app::CurrentPlace.screen});
  }
  struct Seen {
    char lesson;
    int screen;
    bool operator==(const Seen&) const = default;
  };
  std::vector<Seen> seen;
};

const lessons::Chapter& Blood() { return *app::chapters::Blood(); }

// The keys that walk a lesson screen with Enter: one for each wait, and one
// more for an animation that stops at a key and drops it.
std::string EnterKeys(const lessons::Screen& screen) {
  std::string s;
  bool drops = false;
  for (const auto& m : lessons::FootprintOf(screen)) {
    if (std::holds_alternative<mark::Wait>(m)) s += "key Enter\n";
    drops = drops || std::holds_alternative<mark::KeyDropped>(m);
  }
  if (drops) s += "key Enter\n";
  return s;
}

const lessons::Animation* AnimationNamed(const std::string& name) {
  for (const auto& l : Blood().lessons)
    for (const auto& screen : l.screens)
      for (const auto& s : screen)
        if (const auto* a = std::get_if<step::Animate>(&s); a && name == a->animation->name) return a->animation;
  return nullptr;
}

TEST(BloodChapter, TheFirstLessonChainsThroughTheFifthBackToTheMenu) {
  std::string script = "key 1\n";
  std::vector<ScreensSeen::Seen> expected;
  for (const auto& l : Blood().lessons) {
    for (std::size_t i = 0; i < l.screens.size(); ++i) {
      script += EnterKeys(l.screens[i]);
      expected.push_back({l.key, static_cast<int>(i + 1)});
    }
  }
  script += "key Esc\n";
  BloodRun run(script);
  ScreensSeen screens;
  const std::size_t blocks = run.machine().heap.BlocksInUse();
  lessons::RunChapterScript(Blood());
  EXPECT_EQ(screens.seen, expected);
  EXPECT_EQ(app::ChapterChoice, app::kEsc);
  EXPECT_EQ(app::LastKey, app::kEsc);
  EXPECT_EQ(run.machine().heap.BlocksInUse(), blocks);
}

TEST(BloodChapter, TwentyEntriesLeaveTheHeapAsItWas) {
  // Each entry: lesson 1 left at its first page, lesson 4 through its pumping
  // heart (the key that stops it is dropped) and left at its wait, then out.
  std::string script;
  for (int i = 0; i < 20; ++i) script += "key 1\nkey Esc\nkey 4\nkey Enter\nkey Enter\nkey Esc\nkey Esc\n";
  BloodRun run(script);
  const std::size_t blocks = run.machine().heap.BlocksInUse();
  const std::uint32_t largest = run.machine().heap.LargestFree();
  for (int i = 0; i < 20; ++i) {
    lessons::RunChapterScript(Blood());
    ASSERT_EQ(app::ChapterChoice, app::kEsc) << "entry " << i + 1;
  }
  EXPECT_EQ(run.machine().heap.BlocksInUse(), blocks);
  EXPECT_EQ(run.machine().heap.LargestFree(), largest);
}

TEST(BloodChapter, AKeyDuringThePumpingHeartIsDroppedAndTheLessonWaits) {
  // Lesson 4's first screen: W, then the key that stops the animation, then
  // Esc at the screen's last wait. Had the key reached that wait, the second
  // screen would have run and taken the Esc.
  BloodRun run("key 4\nkey Enter\nkey Enter\nkey Esc\nkey Esc\n");
  ScreensSeen screens;
  lessons::RunChapterScript(Blood());
  const std::vector<ScreensSeen::Seen> expected = {{'4', 1}};
  EXPECT_EQ(screens.seen, expected);
  EXPECT_EQ(app::ChapterChoice, app::kEsc);
}

TEST(BloodChapter, EscAtTheWhiteCellsPromptEndsTheLesson) {
  // Lesson 1 to its sixth screen, Esc at the white cell's prompt, then Esc in the menu.
  std::string script = "key 1\n";
  for (std::size_t i = 0; i < 5; ++i) script += EnterKeys(Blood().lessons.front().screens[i]);
  script += "key Esc\nkey Esc\n";
  BloodRun run(script);
  ScreensSeen screens;
  lessons::RunChapterScript(Blood());
  ASSERT_FALSE(screens.seen.empty());
  EXPECT_EQ(screens.seen.back(), (ScreensSeen::Seen{'1', 6}));
  EXPECT_EQ(app::ChapterChoice, app::kEsc);
}

// A player that records what an animation does, with keys that arrive at a
// chosen key test and random numbers from a fixed sequence.
class Recording final : public lessons::Player {
 public:
  struct Event {
    enum Kind { kKeyTest, kPic, kLine, kBar, kDrop, kWait } kind;
    std::string name;
    int x = 0, y = 0;
    bool operator==(const Event&) const = default;
  };
  // `keys` keys arrive when the key tests reach number `arrive_at` (1 on).
  Recording(int arrive_at, int keys, std::vector<int> randoms = {})
      : arrive_at_(arrive_at), keys_(keys), randoms_(std::move(randoms)) {}

  void Do(const lessons::Step& s) override {
    if (const auto* p = std::get_if<step::Pic>(&s)) events.push_back({Event::kPic, p->file, p->at.x, p->at.y});
    if (std::holds_alternative<step::Wait>(s)) {
      events.push_back({Event::kWait, "", 0, 0});
      last_key_ = answers_.empty() ? '\r' : answers_.front();
      if (!answers_.empty()) answers_.erase(answers_.begin());
    }
  }
  void Wait(std::uint32_t) override {}
  void WaitDF(std::uint32_t) override {}
  bool KeyWaiting() override {
    events.push_back({Event::kKeyTest, "", 0, 0});
    if (++tests_ == arrive_at_) waiting_ = keys_;
    return waiting_ > 0;
  }
  bool InputWaiting() override { return KeyWaiting(); }
  void DropKey() override {
    events.push_back({Event::kDrop, "", 0, 0});
    if (waiting_ > 0) --waiting_;
  }
  int Random3() override { return randoms_.empty() ? 0 : randoms_[next_random_++ % randoms_.size()]; }
  void Tone(std::uint16_t) override {}
  void ToneOff() override {}
  void Circle(app::Point, std::int16_t) override {}
  void Line(app::Box b) override { events.push_back({Event::kLine, "", b.x1, b.y1}); }
  void Bar(app::Box b, std::uint8_t) override { events.push_back({Event::kBar, "", b.x1, b.y2}); }
  char GetLastKey() override { return last_key_; }
  void SetLastKey(char key) override { last_key_ = key; }

  std::vector<Event> events;
  int waiting() const { return waiting_; }
  std::vector<char> answers_;  // the keys that end the animation's own waits, in turn

 private:
  int arrive_at_;
  int keys_;
  int waiting_ = 0;
  int tests_ = 0;
  std::vector<int> randoms_;
  std::size_t next_random_ = 0;
  char last_key_ = '\r';
};

using Event = Recording::Event;

// The events of one pass split at its key tests: part 0 is before the first.
std::vector<std::vector<Event>> Phases(const std::vector<Event>& events) {
  std::vector<std::vector<Event>> out(1);
  for (const Event& e : events) {
    if (e.kind == Event::kKeyTest) out.emplace_back();
    out.back().push_back(e);
  }
  return out;
}

TEST(HeartPumpAnim, AKeyLetsThePhaseUnderWayEndAndSkipsTheRest) {
  const lessons::Animation* pump = AnimationNamed("HeartPumpAnim");
  ASSERT_NE(pump, nullptr);
  // A whole pass: the key comes at the last key test, after the six phases.
  Recording whole(7, 1);
  pump->play(whole);
  const auto full = Phases(whole.events);
  ASSERT_EQ(full.size(), 9u) << "six phase tests, the end-of-pass test and one for a second code";
  for (int phase = 1; phase <= 6; ++phase)
    EXPECT_GT(full[static_cast<std::size_t>(phase)].size(), 1u) << "phase " << phase << " draws";

  struct Case {
    int during;  // the phase under way when the key comes
    int keys;    // 2 for an extended key
  };
  for (const Case c : {Case{1, 1}, Case{2, 1}, Case{3, 1}, Case{4, 1}, Case{5, 1}, Case{6, 1}, Case{2, 2}}) {
    Recording r(c.during + 1, c.keys);
    pump->play(r);
    const auto got = Phases(r.events);
    SCOPED_TRACE("key during phase " + std::to_string(c.during) + ", " + std::to_string(c.keys) + " codes");
    ASSERT_EQ(got.size(), full.size());
    for (int phase = 1; phase <= c.during; ++phase)
      EXPECT_EQ(got[static_cast<std::size_t>(phase)], full[static_cast<std::size_t>(phase)]) << "phase " << phase;
    for (int phase = c.during + 1; phase <= 6; ++phase)
      EXPECT_EQ(got[static_cast<std::size_t>(phase)].size(), 1u) << "phase " << phase << " is skipped";
    // The end of the pass reads every code of the key: nothing is left to answer the lesson's wait.
    int drops = 0;
    for (const Event& e : r.events) drops += e.kind == Event::kDrop;
    EXPECT_EQ(drops, c.keys);
    EXPECT_EQ(r.waiting(), 0);
  }
}

TEST(WhiteCellAnim, OneAtThePromptShowsItAgainWithNewRandomOffsets) {
  const lessons::Animation* cell = AnimationNamed("WhiteCellAnim");
  ASSERT_NE(cell, nullptr);
  // Where the germs stand with every offset 2, as the footprint walks it.
  std::vector<app::Point> at2;
  for (const auto& m : lessons::FootprintOf({lessons::build::Animate(*cell)}))
    if (const auto* p = std::get_if<mark::Picture>(&m); p && std::string(p->file).starts_with("hid"))
      at2.push_back(p->at);
  ASSERT_FALSE(at2.empty());

  const std::vector<int> randoms = {0, 1, 2, 2, 0, 1, 1, 2};
  Recording r(1 << 30, 0, randoms);
  r.answers_ = {'1', '\r'};  // '1' at the first prompt, Enter at the second
  cell->play(r);
  std::vector<app::Point> germs;
  int waits = 0;
  for (const Event& e : r.events) {
    waits += e.kind == Event::kWait;
    if (e.kind == Event::kPic && e.name.starts_with("hid"))
      germs.push_back({static_cast<std::int16_t>(e.x), static_cast<std::int16_t>(e.y)});
  }
  EXPECT_EQ(waits, 2) << "shown twice, each ending at its prompt";
  ASSERT_EQ(germs.size(), 2 * at2.size());
  // Every germ takes two fresh numbers, x first; the second showing goes on
  // along the sequence rather than repeating the first.
  std::size_t k = 0;
  bool differs = false;
  for (std::size_t i = 0; i < germs.size(); ++i) {
    const app::Point base = at2[i % at2.size()];
    const int dx = randoms[k++ % randoms.size()];
    const int dy = randoms[k++ % randoms.size()];
    ASSERT_EQ(germs[i].x, base.x - 2 + dx) << "germ " << i;
    ASSERT_EQ(germs[i].y, base.y - 2 + dy) << "germ " << i;
    if (i >= at2.size()) differs = differs || germs[i] != germs[i - at2.size()];
  }
  EXPECT_TRUE(differs);
}

}  // namespace
