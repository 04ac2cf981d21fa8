/*
 * Plays chapter scripts and single lesson steps on a test machine and checks what they leave
 * behind: the chapter's key state, the heap and the pixels on the screen. Chapter tests build a
 * key script, hand it to a LessonRun and then call RunChapterScript, so the keys must match the
 * waits one for one. PlaceLog listens during such a run and shows which screens and menus were
 * passed. Step tests paint a known background, run one step and read the screen back. The
 * LessonRun comes first in each, since screen, heap and keys belong to its machine.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "app/chapters/chapters.h"
#include "app/lessons/engine.h"
#include "app/lessons/footprint.h"
#include "app/lessons/saved_images.h"
#include "app/observer.h"
#include "app/state.h"
#include "screen/chooser.h"
#include "screen/guard.h"
#include "screen/vga_draw.h"
#include "tests/lesson_fixture.h"

namespace {

using testing_support::Keys;
using testing_support::Waits;

namespace mark = app::lessons::mark;

using testing_support::LessonRun;

// Only lesson 1 is picked by key. Lessons 2 and 3 must follow by chaining, or the Enters counted
// for their waits would arrive at the chapter menu.
TEST(Lessons, TheFirstLessonChainsThroughTheThirdBackToTheMenu) {
  const auto& chapter = *app::chapters::Skeleton();
  int waits = 0;
  for (const auto& l : chapter.lessons) waits += Waits(l);
  // Title, lesson 1, every wait of the three lessons, then Esc in the chapter menu.
  LessonRun run("key Enter\nkey 1\n" + Keys("Enter", waits) + "key Esc\n");
  // Counted once LessonRun exists, so blocks its setup holds are in the baseline and only what the
  // chapter keeps would show.
  const std::size_t blocks = run.machine().heap.BlocksInUse();
  app::lessons::RunChapterScript(chapter);
  EXPECT_EQ(app::LastKey, app::kEsc);
  EXPECT_EQ(app::ChapterChoice, app::kEsc);
  EXPECT_EQ(run.machine().heap.BlocksInUse(), blocks);
}

// The first script leaves lesson 1 with Esc and the menu with a second one. In the second, 7 picks
// no lesson, so its single Esc is already the menu's. The last also has one Esc, so the right
// arrow must have answered lesson 3's wait for that Esc to reach the menu.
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
    app::lessons::RunChapterScript(*app::chapters::Skeleton());
    EXPECT_EQ(app::ChapterChoice, app::kEsc) << script;
  }
}

TEST(Lessons, TwentyVisitsLeaveTheHeapAsItWas) {
  std::string script;
  for (int i = 0; i < 20; ++i)
    script += "key Enter\nkey 1\nkey Enter\nkey Esc\nkey 2\nkey Esc\nkey 3\nkey Esc\nkey Esc\n";
  LessonRun run(script);
  const std::size_t blocks = run.machine().heap.BlocksInUse();
  // An equal block count could still hide a heap broken into smaller pieces, so the largest free
  // block is compared too. Twenty visits make even one block lost per visit add up.
  const std::uint32_t largest = run.machine().heap.LargestFree();
  for (int i = 0; i < 20; ++i) app::lessons::RunChapterScript(*app::chapters::Skeleton());
  EXPECT_EQ(run.machine().heap.BlocksInUse(), blocks);
  EXPECT_EQ(run.machine().heap.LargestFree(), largest);
}

// Records where the chapter stands at each key wait and at the end of each lesson screen.
class PlaceLog : public app::Observer {
 public:
  // Registers itself for its own lifetime, so it has to be created before RunChapterScript; the
  // destructor clears the pointer before the object goes away.
  PlaceLog() { app::SetObserver(this); }
  ~PlaceLog() override { app::SetObserver(nullptr); }
  void BeforeWait(bool) override { waits.push_back(app::CurrentPlace); }
  // Title and menu screens are dropped here, so the size of `screens` can be compared directly
  // with a lesson's screen count.
  void ScreenDone() override {
    if (app::CurrentPlace.stage == app::Stage::kLesson) screens.push_back(app::CurrentPlace);
  }
  // A chapter run that plays one lesson gives 2: the wait that takes the lesson's key and the wait
  // that takes the closing Esc.
  int MenuWaits() const {
    return static_cast<int>(
        std::count_if(waits.begin(), waits.end(), [](const app::Place& p) { return p.stage == app::Stage::kMenu; }));
  }
  std::vector<app::Place> waits, screens;
};

// Returns a reference into the chapter's own list, not a copy. `key` must be that of a lesson in
// the chapter, since the search result is dereferenced directly.
const app::lessons::Lesson& HormonesLesson(char key) {
  const auto& lessons = app::chapters::Hormones()->lessons;
  return *std::find_if(lessons.begin(), lessons.end(), [key](const auto& l) { return l.key == key; });
}

// The script opens with the lesson key, with no Enter for the title as in the Skeleton chapter. If
// an earlier screen took Esc as leaving, the next Esc would end the chapter at the menu and fewer
// screens would be logged.
TEST(Lessons, HormonesReproductionIsLeftOnlyAtItsLastScreen) {
  const auto& lesson = HormonesLesson('2');
  // Esc at every wait: only the last screen's WE takes it, the W and WR waits go on.
  LessonRun run("key 2\n" + Keys("Esc", Waits(lesson)) + "key Esc\n");
  PlaceLog log;
  app::lessons::RunChapterScript(*app::chapters::Hormones());
  // Stops the test on a wrong count, because the loop pairs entry i with screen number i + 1.
  ASSERT_EQ(log.screens.size(), lesson.screens.size());
  for (std::size_t i = 0; i < log.screens.size(); ++i) {
    EXPECT_EQ(log.screens[i].lesson, '2');
    EXPECT_EQ(log.screens[i].screen, static_cast<int>(i + 1));
  }
  EXPECT_EQ(log.MenuWaits(), 2);
  EXPECT_EQ(app::ChapterChoice, app::kEsc);
}

TEST(Lessons, EveryHormonesLessonEndsAtTheChapterMenu) {
  struct Case {
    char lesson;
    const char* answer;  // the key for each wait of the lesson
    int keys;            // how many; 0 for every wait
    int screens;         // screens run; 0 for all of them
  };
  // Lesson 3's first wait is WR, so its first Esc goes on to the second screen.
  for (const Case& c : {Case{'1', "Enter", 0, 0}, Case{'2', "Enter", 0, 0}, Case{'3', "Enter", 0, 0},
                        Case{'1', "Esc", 1, 1}, Case{'3', "Esc", 2, 2}}) {
    const auto& lesson = HormonesLesson(c.lesson);
    // Zero stands for the whole lesson in both fields. Case {'3', "Esc", 2, 2} sends 3, Esc, Esc
    // and the menu's Esc: the first goes on, the second leaves, and the screen left by Esc is
    // logged as well, giving 2.
    const int keys = c.keys ? c.keys : Waits(lesson);
    const std::size_t screens = c.screens ? static_cast<std::size_t>(c.screens) : lesson.screens.size();
    LessonRun run(std::string("key ") + c.lesson + "\n" + Keys(c.answer, keys) + "key Esc\n");
    PlaceLog log;
    app::lessons::RunChapterScript(*app::chapters::Hormones());
    // The menu once before the lesson and once after it, and no other lesson ran.
    EXPECT_EQ(log.MenuWaits(), 2) << c.lesson << " " << c.answer;
    for (const auto& p : log.screens) EXPECT_EQ(p.lesson, c.lesson) << c.answer;
    EXPECT_EQ(log.screens.size(), screens) << c.lesson << " " << c.answer;
    EXPECT_EQ(app::ChapterChoice, app::kEsc) << c.lesson << " " << c.answer;
  }
}

TEST(Lessons, TwentyEntriesIntoTheHormonesChapterLeaveTheHeapAsItWas) {
  std::string entry;
  // Each lesson gets exactly as many Enters as it has waits, so the next digit lands in the
  // chapter menu.
  for (char k : {'1', '2', '3'}) entry += std::string("key ") + k + "\n" + Keys("Enter", Waits(HormonesLesson(k)));
  entry += "key Esc\n";
  std::string script;
  for (int i = 0; i < 20; ++i) script += entry;
  LessonRun run(script);
  const std::size_t blocks = run.machine().heap.BlocksInUse();
  const std::uint32_t largest = run.machine().heap.LargestFree();
  for (int i = 0; i < 20; ++i) app::lessons::RunChapterScript(*app::chapters::Hormones());
  EXPECT_EQ(run.machine().heap.BlocksInUse(), blocks);
  EXPECT_EQ(run.machine().heap.LargestFree(), largest);
}

TEST(Lessons, SavedImagesSurviveAHeapShortage) {
  platform::MachineConfig cfg;
  testing_support::ScriptedMachine sm("", cfg);
  screen::InitGuard();
  platform::HeapBlock hogs[8];
  for (auto& h : hogs) h = platform::HeapBlock(60000);
  // The grab below covers 106 by 190 pixels, 20140 bytes, and needs 4 more, 20144 in all. The heap
  // must be short of that or the failure path is not tested.
  ASSERT_LT(platform::MaxAvail(), 20144u);
  app::lessons::GrabImage(1, {5, 1, 110, 190});
  EXPECT_FALSE(app::lessons::SavedImages[1]);
  app::lessons::PutImage(1, {1, 1});  // passes over the nil image
  app::lessons::FreeImage(1);
  // A grab into a slot that holds an image gives the old block back.
  for (auto& h : hogs) h.Reset();
  // A 10 by 10 image is replaced by a 20 by 20 one in the same slot; the count stays equal only if
  // the first block is released.
  app::lessons::GrabImage(2, {0, 0, 9, 9});
  const std::size_t blocks = sm.machine().heap.BlocksInUse();
  app::lessons::GrabImage(2, {0, 0, 19, 19});
  EXPECT_EQ(sm.machine().heap.BlocksInUse(), blocks);
  // SavedImages is shared state that outlasts this test, so slot 2 is emptied while the machine it
  // was taken from still exists.
  app::lessons::FreeAllImages();
}

// The screen after one step on a screen of colour 5.
struct StepCase {
  const char* what;
  app::lessons::Step step;
  std::vector<std::tuple<int, int, int>> pixels;  // x, y, colour
};

TEST(LessonSteps, EachStepDrawsWhereItsFieldsSay) {
  using namespace app::lessons::build;
  // Points come in pairs on either side of an edge: Panel fills column 152 and row 190 but leaves
  // column 151 and row 191. Blink draws only a frame, so (29, 41), just inside its corner, keeps
  // the background.
  const std::vector<StepCase> cases = {
      {"panel", Panel(), {{152, 0, 1}, {319, 190, 1}, {151, 0, 5}, {152, 191, 5}}},
      {"panel2", Panel2(), {{201, 0, 1}, {319, 191, 1}, {200, 0, 5}, {201, 192, 5}}},
      {"black", Black(10, 20, 30, 40), {{10, 20, 0}, {30, 40, 0}, {9, 20, 5}, {31, 40, 5}, {10, 41, 5}, {10, 19, 5}}},
      {"blink", Blink(28, 40, 72, 80), {{28, 40, 11}, {72, 80, 11}, {28, 80, 11}, {72, 40, 11}, {29, 41, 5}}},
  };
  for (const StepCase& c : cases) {
    LessonRun run("");
    // Colour 5 is used by none of these steps, so an untouched pixel is told apart even from one
    // painted 0 by Black.
    screen::SetFillStyle(1, 5);
    screen::Bar(0, 0, 319, 199);
    app::lessons::RunStep(c.step);
    for (const auto& [x, y, colour] : c.pixels) {
      EXPECT_EQ(screen::GetPixel(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)), colour)
          << c.what << " at (" << x << ", " << y << ")";
    }
  }
}

// The box of the pixels that differ from colour 5; x2 < x1 when none do.
app::Box Ink() {
  // Starts inside out, so the first differing pixel sets all four sides: a lone pixel at (100, 30)
  // gives {100, 30, 100, 30}.
  app::Box b{320, 200, -1, -1};
  for (std::int16_t y = 0; y < 200; ++y) {
    for (std::int16_t x = 0; x < 320; ++x) {
      if (screen::GetPixel(x, y) == 5) continue;
      b = {std::min(b.x1, x), std::min(b.y1, y), std::max(b.x2, x), std::max(b.y2, y)};
    }
  }
  return b;
}

TEST(LessonSteps, TextsStandAtTheirPointAndStrokesInTheirCell) {
  using namespace app::lessons::build;
  struct Case {
    const char* what;
    app::lessons::Step step;
    app::Box within;
  };
  // The boxes follow from the cell sizes. Three characters of 8 pixels span 100 to 123; stroke
  // cells are 6 by 8, so column 5, row 12 starts at (30, 96); a record line at column 26, row 1
  // starts at 26 * 6 = 156 and, one row further down, at 2 * 8 = 16.
  for (const Case& c : std::vector<Case>{
           {"text", Text("ABC", 100, 30), {100, 30, 100 + 3 * 8 - 1, 30 + 7}},
           {"stroke", Stroke("א", 5, 12), {30, 96, 35, 103}},
           {"lines", LinesR(1, 1, 26, 1), {156, 16, 305, 23}},
       }) {
    LessonRun run("");
    screen::SetFillStyle(1, 5);
    screen::Bar(0, 0, 319, 199);
    // Must differ from 5, which Ink() takes for background.
    screen::SetColor(14);
    app::lessons::RunStep(c.step);
    const app::Box ink = Ink();
    ASSERT_LE(ink.x1, ink.x2) << c.what << " drew nothing";
    EXPECT_TRUE(c.within.Contains(ink)) << c.what << ": ink at (" << ink.x1 << ", " << ink.y1 << ")-(" << ink.x2 << ", "
                                        << ink.y2 << ")";
    // It starts on the row it was given (record lines are right-aligned).
    EXPECT_LE(ink.y1 - c.within.y1, 2) << c.what;
  }
}

TEST(LessonSteps, TheBackgroundCoversTheScreenAndBearsTheMakersName) {
  using namespace app::lessons::build;
  LessonRun run("");
  screen::SetFillStyle(1, 5);
  screen::Bar(0, 0, 319, 199);
  app::lessons::RunStep(Background());
  int left = 0, name = 0;
  for (std::int16_t y = 0; y < 200; ++y) {
    for (std::int16_t x = 0; x < 320; ++x) left += screen::GetPixel(x, y) == 5;
  }
  const app::Box b = app::kMakerNameBox;
  for (std::int16_t y = b.y1; y <= b.y2; ++y) {
    for (std::int16_t x = b.x1; x <= b.x2; ++x) name += screen::GetPixel(x, y) == 14;
  }
  // 640 pixels are two rows' worth, one percent of the screen. A few are allowed because the count
  // cannot tell an untouched pixel from one drawn in colour 5.
  EXPECT_LT(left, 640);
  EXPECT_GT(name, 100);
}

TEST(LessonSteps, LessonNumbersReadTheRecordsNinetyNineHundredOn) {
  using namespace app::lessons::build;
  // Each picture comes from a fresh run and a cleared screen, so two results differ only through
  // their steps.
  auto draw = [](const app::lessons::Step& s) {
    LessonRun run("");
    screen::ClearScreen();
    app::lessons::RunStep(s);
    std::vector<std::uint8_t> v(64000);
    for (int i = 0; i < 64000; ++i)
      v[i] = screen::GetPixel(static_cast<std::int16_t>(i % 320), static_cast<std::int16_t>(i / 320));
    return v;
  };
  // The offset is 999: 4 to 6 become 1003 to 1005. The two unequal checks rule out an offset one
  // too high, no offset at all, and pictures that match because they are blank.
  const auto lesson = draw(LinesR(4, 6, 26, 1));
  EXPECT_EQ(lesson, draw(LinesA(1003, 1005, 26, 1)));
  EXPECT_NE(lesson, draw(LinesA(1004, 1006, 26, 1)));
  EXPECT_NE(lesson, draw(LinesA(4, 6, 26, 1)));
}

TEST(LessonSteps, EverySavedImageSlotGrabsPutsAndFrees) {
  using namespace app::lessons::build;
  LessonRun run("");
  for (int slot = 1; slot <= 6; ++slot) {
    // Clears the previous slot's copy, which would otherwise satisfy the checks at the same place.
    screen::ClearScreen();
    screen::PutPixel(3, 4, 9);
    screen::PutPixel(12, 10, 7);
    app::lessons::RunStep(Grab(slot, 3, 4, 12, 10));
    EXPECT_TRUE(app::lessons::SavedImages[static_cast<std::size_t>(slot)]) << "slot " << slot;
    // The grabbed corner (3, 4) moves to (100, 50), so (12, 10), 9 across and 6 down from it,
    // lands on (109, 56).
    app::lessons::RunStep(Put(slot, 100, 50));
    EXPECT_EQ(screen::GetPixel(100, 50), 9) << "slot " << slot;
    EXPECT_EQ(screen::GetPixel(109, 56), 7) << "slot " << slot;
    EXPECT_EQ(screen::GetPixel(50, 100), 0) << "slot " << slot << ": x and y kept apart";
    app::lessons::RunStep(Free(slot));
    EXPECT_FALSE(app::lessons::SavedImages[static_cast<std::size_t>(slot)]) << "slot " << slot;
  }
  const std::size_t blocks = run.machine().heap.BlocksInUse();
  app::lessons::RunStep(Grab(7, 0, 0, 9, 9));  // no such slot
  EXPECT_EQ(run.machine().heap.BlocksInUse(), blocks);
}

TEST(LessonSteps, NextAndBackSetTheChapterState) {
  using namespace app::lessons::build;
  LessonRun run("");
  // A value neither step writes, so it shows that Next leaves LastKey alone and that Back is what
  // changes it.
  app::LastKey = '1';
  app::lessons::RunStep(Next('3'));
  EXPECT_EQ(app::ChapterChoice, '3');
  EXPECT_EQ(app::LastKey, '1');
  app::lessons::RunStep(Back());
  EXPECT_EQ(app::LastKey, app::kEsc);
}

}  // namespace
