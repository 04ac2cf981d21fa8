// The urinary chapter run as a pupil runs it: one lesson of five screens
// straight from the learning menu, Esc at any page ending it, the title's own
// palette keeping the background's colours, and no heap block left behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <variant>
#include <vector>

#include "app/chapters/chapters.h"
#include "app/lessons/engine.h"
#include "app/lessons/footprint.h"
#include "app/observer.h"
#include "app/quiz/quiz.h"
#include "app/screen_pieces.h"
#include "app/state.h"
#include "pictures/picture.h"
#include "pictures/std_palette.h"
#include "screen/chooser.h"
#include "screen/guard.h"
#include "screen/palette.h"
#include "screen/vga_draw.h"
#include "tests/lesson_fixture.h"
#include "tests/run_program.h"
#include "tests/scripted_machine.h"

namespace {

namespace mark = app::lessons::mark;

// The shipped data in memory; the observer set by a test is cleared with it.
class ChapterRun : public testing_support::LessonRun {
 public:
  using LessonRun::LessonRun;
  ~ChapterRun() { app::SetObserver(nullptr); }
};

// The screen number of each key wait, and the screen and palette at the first.
class Watch : public app::Observer {
 public:
  void BeforeWait(bool) override {
    screens.push_back(app::CurrentPlace.screen);
    if (screens.size() != 1) return;
    for (std::int16_t y = 0; y < 200; ++y)
      for (std::int16_t x = 0; x < 320; ++x) first_screen.push_back(screen::GetPixel(x, y));
    first_palette = pictures::CurPalette;
  }
  std::vector<int> screens;
  std::vector<std::uint8_t> first_screen;
  screen::Palette first_palette{};
};

const app::lessons::Chapter& Urinary() { return *app::chapters::Urinary(); }

int WaitsOf(const app::lessons::Screen& s) {
  int n = 0;
  for (const auto& m : app::lessons::FootprintOf(s)) n += std::holds_alternative<mark::Wait>(m);
  return n;
}

std::string Repeat(const std::string& line, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += line;
  return s;
}

TEST(UrinaryChapter, RunsItsScreensInOrderAndEndsWithTheMenuColours) {
  const auto& lesson = Urinary().lessons.at(0);
  std::vector<int> expected;
  for (std::size_t i = 0; i < lesson.screens.size(); ++i)
    for (int w = WaitsOf(lesson.screens[i]); w > 0; --w) expected.push_back(static_cast<int>(i) + 1);
  ChapterRun run(Repeat("key Enter\n", static_cast<int>(expected.size())));
  pictures::MakeStdPalette();
  app::MenuPalette = pictures::StandardPalette();
  app::MenuPalette[3 * 200] = 7;  // marks the menu's colours apart from the standard ones
  Watch watch;
  app::SetObserver(&watch);
  const std::size_t blocks = run.machine().heap.BlocksInUse();
  app::lessons::RunChapterScript(Urinary());
  EXPECT_EQ(watch.screens, expected);
  // The last screen goes back to the learning menu, with the menu's colours.
  EXPECT_EQ(app::LastKey, app::kEsc);
  screen::Palette dac{};
  screen::GetAllPalette(dac);
  EXPECT_EQ(dac, app::MenuPalette);
  EXPECT_EQ(run.machine().heap.BlocksInUse(), blocks);
}

TEST(UrinaryChapter, EscOrARightClickAtAnyPageEndsTheChapterThere) {
  const auto& lesson = Urinary().lessons.at(0);
  int waits = 0;
  for (const auto& s : lesson.screens) waits += WaitsOf(s);
  struct Case {
    std::string leave;  // the input that answers the last wait
    bool leaves;
  };
  const Case cases[] = {
      {"key Esc\n", true},
      {"press right\nrelease right\n", true},
      {"key Space\n", false},
      {"press left\nrelease left\n", false},
  };
  for (const Case& c : cases) {
    for (int at = 1; at <= waits; ++at) {
      // Enter up to the wait `at`, then the case's input; more Enters after it
      // would be read by further waits if the chapter went on.
      ChapterRun run(Repeat("key Enter\n", at - 1) + c.leave + Repeat("key Enter\n", waits));
      Watch watch;
      app::SetObserver(&watch);
      app::lessons::RunChapterScript(Urinary());
      EXPECT_EQ(static_cast<int>(watch.screens.size()), c.leaves ? at : waits) << c.leave << " at wait " << at;
      EXPECT_EQ(app::LastKey, app::kEsc) << c.leave << " at wait " << at;
    }
  }
}

TEST(UrinaryChapter, TheTitlesPaletteKeepsTheBackgroundsColours) {
  ChapterRun run("key Esc\n");
  pictures::MakeStdPalette();
  app::DrawBackground();
  std::vector<std::uint8_t> background;
  for (std::int16_t y = 0; y < 200; ++y)
    for (std::int16_t x = 0; x < 320; ++x) background.push_back(screen::GetPixel(x, y));
  const screen::Palette standard = pictures::StandardPalette();
  Watch watch;
  app::SetObserver(&watch);
  app::lessons::RunChapterScript(Urinary());
  ASSERT_EQ(watch.first_screen.size(), background.size());
  // Every pixel the picture and the caption left as the background drew it
  // must still show the background's colour.
  int kept = 0, changed = 0;
  for (std::size_t i = 0; i < background.size(); ++i) {
    if (watch.first_screen[i] != background[i]) continue;
    ++kept;
    const std::size_t e = background[i] * 3u;
    for (std::size_t k = 0; k < 3; ++k) changed += watch.first_palette[e + k] != standard[e + k];
  }
  EXPECT_GT(kept, 20000);
  EXPECT_EQ(changed, 0);
  // The caption's colour stands out on the background.
  const std::size_t caption = 100 * 3;
  EXPECT_GE(watch.first_palette[caption] + watch.first_palette[caption + 1], 100);
}

TEST(UrinaryChapter, TheKidneyStaysWholeLeftOfTheQuizAnswers) {
  // Where the quiz shows it, left of its answers; rows past 199 are lost.
  namespace quiz = app::quiz;
  ChapterRun run("");
  screen::SetFillStyle(1, 0);
  screen::Bar(0, 0, 319, 199);
  pictures::ShowPicture("zkilya.pal", quiz::kPicturePlace.x, quiz::kPicturePlace.y);
  pictures::ShowPicture("zkilya.pvi", quiz::kPicturePlace.x, quiz::kPicturePlace.y);
  int drawn = 0, right = 0, bottom = 0;
  for (std::int16_t y = quiz::kPicturePlace.y; y < 200; ++y)
    for (std::int16_t x = 0; x < 320; ++x) {
      if (screen::GetPixel(x, y) == 0) continue;
      ++drawn;
      right += x >= quiz::kAnswersX;
    }
  for (std::int16_t x = 0; x < quiz::kAnswersX; ++x) bottom += screen::GetPixel(x, 199) != 0;
  EXPECT_GT(drawn, 5000);
  EXPECT_EQ(right, 0);
  // Its last row is its edge, not a part of the kidney cut off.
  EXPECT_LT(bottom, 20);
}

TEST(UrinaryChapter, TwentyEntriesLeaveTheHeapAsItWas) {
  ChapterRun run(Repeat("key Enter\nkey Enter\nkey Esc\n", 20));
  const std::size_t blocks = run.machine().heap.BlocksInUse();
  const std::uint32_t largest = run.machine().heap.LargestFree();
  for (int i = 0; i < 20; ++i) app::lessons::RunChapterScript(Urinary());
  EXPECT_EQ(run.machine().heap.BlocksInUse(), blocks);
  EXPECT_EQ(run.machine().heap.LargestFree(), largest);
}

}  // namespace
