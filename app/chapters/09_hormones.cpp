// Chapter 9: hormones and reproduction. Every lesson goes back to the menu.
#include "app/chapters/chapters.h"

namespace app::chapters {

using namespace lessons;
using namespace lessons::build;

namespace {

// Only the first screen clears and draws picture 21; the later ones repaint just the panel. Where
// a screen joins two ranges, the first is LinesA, which does not wait, so both blocks stand
// together before a key is read. Records 777 to 783 start at row 1 and 784 to 787 at row 9, so
// lengthening a first range may mean moving the second.
Lesson InternalSecretion() {
  return {'1',
          {
              Join({Clear(), Run("21"), Panel(), PageA(735, 756, 26, 0)}),
              Join({Panel(), PageA(757, 766, 26, 1)}),
              Join({Panel(), LinesA(767, 776, 26, 1), LinesA(1651, 1656, 26, 14), WE()}),
              Join({Panel(), LinesA(777, 783, 26, 1), PageA(784, 787, 26, 9)}),
              Join({Panel(), LinesA(788, 791, 26, 1), PageA(1657, 1668, 26, 6)}),
              Join({Panel(), PageA(1669, 1675, 26, 6)}),
              // The last step: the waits before it would overwrite LastKey.
              Join({Panel(), PageA(1676, 1688, 26, 6), Panel(), Back()}),
          }};
}

// W and WR do not test Esc: the lesson can be left only at its last screen.
Lesson Reproduction() {
  // Black covers x 0 to 199 and the Panel2 bar begins at x 201, so painting over the old picture
  // does not touch the text beside it: screen 4 leaves records 1780 to 1799 of screen 3 standing.
  return {
      '2',
      {
          Join({Clear(), Size(2), Colour(12), Text("היברה ךילהת", 45, 10), Size(1), LinesA(1760, 1773, 12, 5), W()}),
          Join({Clear(), Run("32"), Panel2(), LinesA(1774, 1779, 28, 2), WR()}),
          Join({Panel2(), LinesA(1780, 1799, 28, 1), WR()}),
          Join({Black(0, 0, 199, 199), Run("35"), WR()}),
          Join({Clear(), Run("36"), Panel2(), LinesA(1800, 1820, 28, 2), WR()}),
          Join({Clear(), Run("35"), Panel2(), LinesA(1821, 1837, 28, 2), WR()}),
          Join({Black(0, 0, 199, 199), Run("33"), WR()}),
          Join({Clear(), Run("31"), Panel2(), LinesA(1838, 1857, 28, 1), WR()}),
          Join({Panel2(), LinesA(1858, 1868, 28, 1), WR()}),
          Join({Clear(), Run("34"), Panel2(), LinesA(1869, 1877, 28, 1), WE(), Back()}),
      }};
}

Lesson SexAndHeredity() {
  return {'3',
          {
              Join({Clear(), Pic("ish.pvi", 1, 31), Panel2(), LinesA(1900, 1915, 28, 1), WR()}),
              Join({Clear(), Pic("isha.pvi", 1, 31), Panel2(), LinesA(1916, 1930, 28, 1), WE(), Back()}),
          }};
}

Chapter MakeHormonesChapter() {
  Chapter c;
  c.key = '9';
  c.menu =
      Join({Clear(), Background(), Size(2), Colour(12), Text("היברו םינומרוה", 40, 100), Size(1), Colour(14),
            Text("היברו םינומרוה", 150, 8), Colour(7), Text("קרפ רחב", 215, 24), Text("<1>.... תימינפ השרפה", 150, 40),
            Text("<2>. היברו ןימה ירבא", 150, 48), Text("<3> השרותו רבועה ןימ", 150, 56),
            Text("Esc...........האיציל", 150, 64), Black(131, 40, 146, 72)});
  c.mark_y = 40;
  // Counted from 0: the four choices stand at y 40, 48, 56 and 64, and 40 + 3 * 8 = 64. Another
  // menu line needs a higher index here and a taller black bar in the menu.
  c.last_index = 3;
  // A choice is matched with the key inside each lesson, not with its position in this list.
  c.lessons = {InternalSecretion(), Reproduction(), SexAndHeredity()};
  return c;
}

}  // namespace

const Chapter* Hormones() {
  static const Chapter chapter = MakeHormonesChapter();
  return &chapter;
}

}  // namespace app::chapters
