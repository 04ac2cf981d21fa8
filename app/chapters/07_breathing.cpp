// Chapter 7: the respiratory system.
#include "app/chapters/chapters.h"
#include "app/lessons/animation.h"

namespace app::chapters {

using namespace lessons;
using namespace lessons::build;

namespace {

// The chest breathing out (saved image 2, from the menu) and in (image 1) in
// turn, until a key (which stays waiting) or 9 passes.
void BreathingPlay(Player& p) {
  int counter = 1;
  while (counter < 10) {
    p.Do(Put(2, 10, 40));
    p.Wait(600);
    p.Do(Put(1, 10, 40));
    p.Wait(600);
    ++counter;
    if (p.KeyWaiting()) counter = 10;
  }
}

}  // namespace

const Animation kBreathingAnim{"BreathingAnim", &BreathingPlay, 300, 900};

namespace {

Lesson RespiratorySystem() {
  return {'1',
          {
              Join({Next('2'), Clear(), Pic("pic1.pvi", 0, 0), Colour(14), Panel(), PageA(1, 19, 26, 1)}),
              Join({Panel(), PageA(20, 36, 26, 1)}),
              Join({Panel(), PageA(37, 58, 26, 0)}),
          }};
}

Lesson Lungs() {
  return {'2',
          {
              Join({Next('3'), Clear(), Run("5"), Panel(), PageA(1642, 1650, 26, 1)}),
              Join({Clear(), Pic("pic12.pvi", 1, 1), Panel(), PageA(59, 81, 26, 0)}),
          }};
}

Lesson MechanismOfBreathing() {
  return {'3',
          {
              Join({Next('4'), Clear(), Panel(), LinesA(82, 94, 26, 1), WE()}),
              Join({Run("12"), Grab(1, 10, 40, 150, 145), Animate(kBreathingAnim), Free(1), Free(2), W()}),
              Join({Clear(), Pic("pic1.pvi", 1, 1), Panel(), PageA(82, 94, 26, 1)}),
              Join({Panel(), PageA(95, 105, 26, 1)}),
              Join({Panel(), PageA(106, 119, 26, 1)}),
              Join({Panel(), PageA(120, 133, 26, 1)}),
          }};
}

Lesson ProcessesOfBreathing() {
  return {'4',
          {
              Join({Clear(), Run("13"), Stroke("תוידאנה", 8, 20), Panel(), PageA(134, 150, 26, 1)}),
              // The last step: the waits before it would overwrite LastKey.
              Join({Panel(), PageA(151, 167, 26, 1), Back()}),
          }};
}

Chapter MakeRespiratoryChapter() {
  Chapter c;
  c.key = '7';
  // Image 2, the chest breathing out, is kept for lesson 3; a grab into the
  // slot while it is still held gives the old block back first.
  c.menu = Join({Clear(), Background(), Black(1, 1, 120, 145), Run("11"), Grab(2, 10, 40, 120, 145), Colour(12),
                 Text("     המישנה תכרעמ", 150, 8), Colour(14), Text("        קרפ רחב", 150, 24), Colour(11),
                 Text("<1>.....המישנה תכרעמ", 150, 40), Text("<2>...........תואירה", 150, 48),
                 Text("<3>....המישנה םזינכמ", 150, 56), Text("<4>....המישנה יכילהת", 150, 64),
                 Text("Esc...........האיציל", 150, 72), Black(131, 40, 146, 80)});
  c.mark_y = 40;
  c.last_index = 4;
  c.menu_images = {2};
  c.lessons = {RespiratorySystem(), Lungs(), MechanismOfBreathing(), ProcessesOfBreathing()};
  return c;
}

}  // namespace

const Chapter* Breathing() {
  static const Chapter chapter = MakeRespiratoryChapter();
  return &chapter;
}

}  // namespace app::chapters
