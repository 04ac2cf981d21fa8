#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/chapters.h"
#include "app/lesson_engine.h"
#include "app/state.h"
#include "screen/chooser.h"
#include "screen/guard.h"
#include "screen/vga_draw.h"
#include "tests/run_program.h"
#include "tests/scripted_machine.h"

namespace {

using app::lessons::Op;

// The shipped data, in memory, with the text file open as the program has it.
class LessonRun {
 public:
  explicit LessonRun(const std::string& script) : sm_(script) {
    for (const auto& e : std::filesystem::directory_iterator(ANATOMY_DATA)) {
      if (e.is_regular_file()) sm_.fs().Put(e.path().filename().string(), testing_support::ReadBytes(e.path()));
    }
    screen::ResetDrawState();
    screen::InitGuard();
    screen::InitMouse();
    screen::MenuStep = 8;
    app::DelayFactor = 1;
    app::TextFile.Assign("korib.dat");
    app::TextFile.Reset(26);
  }
  ~LessonRun() { app::TextFile.Close(); }
  platform::Machine& machine() { return sm_.machine(); }

 private:
  testing_support::ScriptedMachine sm_;
};

// How many waits a lesson has, if every one is answered with Enter.
int Waits(const app::lessons::Lesson& lesson) {
  int n = 0;
  for (const auto& screen : lesson.screens)
    for (const auto& s : screen)
      n += s.op == Op::kW || s.op == Op::kWR || s.op == Op::kWE || s.op == Op::kPageA || s.op == Op::kPageR;
  return n;
}

std::string Keys(const std::string& key, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += "key " + key + "\n";
  return s;
}

TEST(Lessons, TheFirstLessonChainsThroughTheThirdBackToTheMenu) {
  const auto& chapter = app::lessons::SkeletalChapter();
  int waits = 0;
  for (const auto& l : chapter.lessons) waits += Waits(l);
  // Title, lesson 1, every wait of the three lessons, then Esc in the chapter menu.
  LessonRun run("key Enter\nkey 1\n" + Keys("Enter", waits) + "key Esc\n");
  const std::size_t blocks = run.machine().heap.BlocksInUse();
  app::lessons::RunChapterScript(chapter);
  EXPECT_EQ(app::LastKey, app::kEsc);
  EXPECT_EQ(app::ChapterChoice, app::kEsc);
  EXPECT_EQ(run.machine().heap.BlocksInUse(), blocks);
}

TEST(Lessons, EscAndUnknownDigitsReturnToTheChapterMenu) {
  struct Case {
    const char* script;
  };
  // Each script ends with one Esc in the chapter menu; an Esc that landed
  // anywhere else would leave the chapter waiting for more input.
  for (const char* script :
       {"key Enter\nkey 1\nkey Esc\nkey Esc\n", "key Enter\nkey 7\nkey Esc\n",
        "key Enter\nkey 2\nkey Enter\nkey Esc\nkey Esc\n", "key Enter\nkey 3\npress right\nrelease right\nkey Esc\n"}) {
    LessonRun run(script);
    app::lessons::RunChapterScript(app::lessons::SkeletalChapter());
    EXPECT_EQ(app::ChapterChoice, app::kEsc) << script;
  }
}

TEST(Lessons, TwentyVisitsLeaveTheHeapAsItWas) {
  std::string script;
  for (int i = 0; i < 20; ++i)
    script += "key Enter\nkey 1\nkey Enter\nkey Esc\nkey 2\nkey Esc\nkey 3\nkey Esc\nkey Esc\n";
  LessonRun run(script);
  const std::size_t blocks = run.machine().heap.BlocksInUse();
  const std::uint32_t largest = run.machine().heap.LargestFree();
  for (int i = 0; i < 20; ++i) app::lessons::RunChapterScript(app::lessons::SkeletalChapter());
  EXPECT_EQ(run.machine().heap.BlocksInUse(), blocks);
  EXPECT_EQ(run.machine().heap.LargestFree(), largest);
}

TEST(Lessons, SavedImagesSurviveAHeapShortage) {
  platform::MachineConfig cfg;
  testing_support::ScriptedMachine sm("", cfg);
  screen::InitGuard();
  platform::HeapBlock hogs[8];
  for (auto& h : hogs) h = platform::HeapBlock(60000);
  ASSERT_LT(platform::MaxAvail(), 20144u);
  app::lessons::GrabImage(1, 5, 1, 110, 190);
  EXPECT_FALSE(app::lessons::SavedImages[1]);
  app::lessons::PutImage(1, 1, 1);  // passes over the nil image
  app::lessons::FreeImage(1);
  // A grab into a slot that holds an image gives the old block back.
  for (auto& h : hogs) h.Reset();
  app::lessons::GrabImage(2, 0, 0, 9, 9);
  const std::size_t blocks = sm.machine().heap.BlocksInUse();
  app::lessons::GrabImage(2, 0, 0, 19, 19);
  EXPECT_EQ(sm.machine().heap.BlocksInUse(), blocks);
  app::lessons::FreeAllImages();
}

}  // namespace
