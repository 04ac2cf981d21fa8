// The digestive-system chapter run with scripted keys, and its numbered diagram
// tm4 from its source: beside the panel, whole in the quiz, numbers clear.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/chapters/chapters.h"
#include "app/lessons/engine.h"
#include "app/observer.h"
#include "app/state.h"
#include "screen/chooser.h"
#include "screen/guard.h"
#include "screen/vga_draw.h"
#include "tests/lesson_fixture.h"
#include "tests/line_pictures.h"
#include "tests/run_program.h"
#include "tests/scripted_machine.h"
#include "tools/linepic/run_encoder.h"
#include "tools/linepic/source_image.h"

namespace {

using testing_support::Keys;

using ChapterRun = testing_support::LessonRun;

// The lesson screen of every key wait, in order.
class WaitLog : public app::Observer {
 public:
  WaitLog() { app::SetObserver(this); }
  ~WaitLog() override { app::SetObserver(nullptr); }
  void BeforeWait(bool) override { screens.push_back(app::CurrentPlace.screen); }
  std::vector<int> screens;
};

int ScreenCount() { return static_cast<int>(app::chapters::Digestion()->lessons.front().screens.size()); }

TEST(DigestionChapter, RunsItsOneLessonScreenByScreenFromTheLearningMenu) {
  const app::lessons::Chapter& chapter = *app::chapters::Digestion();
  ASSERT_EQ(chapter.key, '6');
  EXPECT_TRUE(chapter.menu.empty());
  ASSERT_EQ(chapter.lessons.size(), 1u);
  const int n = ScreenCount();
  // Enter on every wait: each screen waits once, in order, and the lesson
  // ends by its back step; Esc on the wait of screen k ends the chapter there.
  for (int esc_at = 1; esc_at <= n + 1; ++esc_at) {
    const bool walks_through = esc_at > n;
    ChapterRun run(Keys("Enter", esc_at - 1) + (walks_through ? "" : "key Esc\n"));
    WaitLog log;
    app::LastKey = '1';
    app::lessons::RunChapterScript(chapter);
    const std::string what = walks_through ? "Enter on every wait" : "Esc at wait " + std::to_string(esc_at);
    std::vector<int> want;
    for (int s = 1; s <= std::min(esc_at, n); ++s) want.push_back(s);
    EXPECT_EQ(log.screens, want) << what;
    EXPECT_EQ(app::LastKey, app::kEsc) << what;
    EXPECT_EQ(app::CurrentPlace, app::Place{}) << what;
  }
}

TEST(DigestionChapter, TwentyEntriesLeaveTheHeapAsItWas) {
  const int n = ScreenCount();
  // Whole walks and walks left at the title, on the stomach and on the last page.
  const std::vector<int> esc_at = {0, 1, 7, n};
  std::string script;
  for (int i = 0; i < 20; ++i) {
    const int k = esc_at[static_cast<std::size_t>(i) % esc_at.size()];
    script += k == 0 ? Keys("Enter", n) : Keys("Enter", k - 1) + "key Esc\n";
  }
  ChapterRun run(script);
  const std::size_t blocks = run.machine().heap.BlocksInUse();
  const std::uint32_t largest = run.machine().heap.LargestFree();
  for (int i = 0; i < 20; ++i) app::lessons::RunChapterScript(*app::chapters::Digestion());
  EXPECT_EQ(run.machine().heap.BlocksInUse(), blocks);
  EXPECT_EQ(run.machine().heap.LargestFree(), largest);
}

using tools::linepic::PixelClass;

tools::linepic::ClassImage Diagram() { return testing_support::LinePictureSource("4"); }

using testing_support::DrawnInSource;

TEST(DigestionDiagram, StandsLeftOfThePanelAndWholeInTheQuiz) {
  const tools::linepic::ClassImage img = Diagram();
  ASSERT_EQ(img.width, tools::linepic::kDefaultWidth);
  // The panel covers the screen from x 152; the quiz draws the diagram from
  // row 22 and writes its prompt at row 192 after an answer, so every part
  // must end by source row 169 to stay in sight there.
  EXPECT_EQ(DrawnInSource(img, 151, 0, img.width - 1, img.height - 1), 0) << "under the panel";
  EXPECT_EQ(DrawnInSource(img, 0, 170, img.width - 1, img.height - 1), 0) << "under the quiz's prompt";
  const tools::linepic::EncodeResult r = tools::linepic::EncodeRunPicture(img, "4");
  EXPECT_EQ(r.error, "");
}

TEST(DigestionDiagram, PartsStandInTheirColoursAndTheNumbersOnBlack) {
  struct Case {
    const char* part;
    int x1, y1, x2, y2;
    PixelClass colour;
    int least;  // drawn pixels of that colour in the box
    int most;   // and at most (-1: no bound)
  };
  const std::vector<Case> cases = {
      // The tube in dark red, the glands in amber, from the body's right (the
      // left of the picture) to its left.
      {"liver, on the left under the chest", 20, 58, 70, 90, PixelClass::kColour226, 1200, -1},
      {"no liver on the stomach's side", 100, 58, 150, 100, PixelClass::kColour226, 0, 0},
      {"stomach, on the right", 95, 62, 124, 100, PixelClass::kColour164, 800, -1},
      {"salivary glands by the face", 56, 20, 94, 42, PixelClass::kColour226, 80, -1},
      {"pancreas under the stomach", 70, 101, 118, 110, PixelClass::kColour226, 250, -1},
      {"pylorus a ring of the tube", 79, 91, 84, 98, PixelClass::kColour164, 35, -1},
      {"pylorus not in the glands' colour", 76, 86, 87, 100, PixelClass::kColour226, 0, 0},
      {"caecum low on the left", 26, 148, 38, 157, PixelClass::kColour164, 60, -1},
      {"rectum at the bottom", 77, 154, 81, 163, PixelClass::kColour164, 40, -1},
      // The numbers stand in columns of their own, drawn in green on black
      // beside the figure, so that they read in the lesson and in the quiz.
      {"left numbers in green", 0, 0, 10, 169, PixelClass::kColour10, 60, -1},
      {"nothing else by the left numbers", 0, 0, 10, 169, PixelClass::kColour164, 0, 0},
      {"nor amber there", 0, 0, 10, 169, PixelClass::kColour226, 0, 0},
      {"right numbers in green", 140, 0, 150, 169, PixelClass::kColour10, 50, -1},
      {"nothing else by the right numbers", 140, 0, 150, 169, PixelClass::kColour164, 0, 0},
      {"nor amber there either", 140, 0, 150, 169, PixelClass::kColour226, 0, 0},
  };
  const tools::linepic::ClassImage img = Diagram();
  for (const Case& c : cases) {
    const int n = DrawnInSource(img, c.x1, c.y1, c.x2, c.y2, c.colour);
    EXPECT_GE(n, c.least) << c.part;
    if (c.most >= 0) {
      EXPECT_LE(n, c.most) << c.part;
    }
  }
}

}  // namespace
