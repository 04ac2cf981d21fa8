// Chapter 8: the urinary system, one lesson.
#include "app/chapters/chapters.h"

namespace app::chapters {

using namespace lessons;
using namespace lessons::build;

namespace {

// The captions are stored in display order, last letter first. In the screens that load a palette,
// MenuPal comes after WE, so the picture keeps its own colours while the user looks at it.
Lesson UrinarySystem() {
  return {'1',
          {
              Join({Clear(), Background(), Pic("sheten.pal", 1, 1), Pic("sheten.pvi", 1, 1),
                    Title(3, 100, {{" תכרעמ", 180, 10}, {"  ןתשה", 180, 40}}), WE(), MenuPal()}),
              Join({Clear(), Run("1"), Panel(), LinesR(622, 632, 26, 1), WE()}),
              Join({Clear(), Pic("pic4.pvi", 1, 1), Panel(), LinesR(316, 337, 26, 0), WE()}),
              Join({Clear(), Run("14"), Panel(), LinesR(338, 357, 26, 1), WE()}),
              Join({Clear(), Pic("zkilya.pal", 1, 1), Pic("zkilya.pvi", 1, 1), Title(2, 3, {{" הילכה", 180, 40}}), WE(),
                    MenuPal(),
                    // The last step: the chapter ends after this lesson.
                    Back()}),
          }};
}

// With title and menu left empty, RunChapterScript skips both and runs the first lesson once, so a
// second lesson would need a menu to be reached.
Chapter MakeUrinaryChapter() {
  Chapter c;
  c.key = '8';
  c.lessons = {UrinarySystem()};
  return c;
}

}  // namespace

// Built on the first call and kept until the program ends; callers share it and must not delete
// it.
const Chapter* Urinary() {
  static const Chapter chapter = MakeUrinaryChapter();
  return &chapter;
}

}  // namespace app::chapters
