// Chapter 6: the digestive system, one lesson beside the numbered diagram of
// the system, with the stomach on a screen of its own.
#include "app/chapters/chapters.h"

namespace app::chapters {

using namespace lessons;
using namespace lessons::build;

namespace {

// One page of the lesson on the panel beside the diagram, ended by WE.
Screen Page(int first, int last) { return Join({Panel(), LinesR(first, last, 26, 1), WE()}); }

// The diagram again, then its first page.
Screen DiagramPage(int first, int last) { return Join({Clear(), Run("4"), Panel(), LinesR(first, last, 26, 1), WE()}); }

Lesson DigestiveSystem() {
  Screen last = Page(309, 315);
  // The last step: the chapter ends after this lesson.
  last.push_back(Back());
  return {'1',
          {
              Join({Clear(), Size(3), Colour(12), Text("תכרעמ", 170, 100), Text("לוכיעה", 160, 150),
                    Pic("pic6.pvi", 0, 0), Size(1), Colour(14), WE()}),
              DiagramPage(608, 621),
              Page(203, 209),
              Page(210, 221),
              Page(222, 236),
              Page(237, 252),
              Join({Clear(), Pic("zkeva.pal", 1, 1), Pic("zkeva.pvi", 1, 1), Title(2, 3, {{"הביקה", 180, 40}}), WE(),
                    MenuPal()}),
              DiagramPage(253, 273),
              Page(274, 291),
              Page(292, 308),
              std::move(last),
          }};
}

Chapter MakeDigestiveChapter() {
  Chapter c;
  c.key = '6';
  c.lessons = {DigestiveSystem()};
  return c;
}

}  // namespace

const Chapter* Digestion() {
  static const Chapter chapter = MakeDigestiveChapter();
  return &chapter;
}

}  // namespace app::chapters
