/*
 * Plays a lesson animation chosen by its enum value, after telling the current observer, if there
 * is one, which one starts; the call returns only once the animation's loop has ended.
 */
#include "app/animations.h"

#include "app/lesson_engine.h"
#include "app/lessons/observer.h"
#include "app/screen_pieces.h"
#include "app/state.h"
#include "pictures/picture.h"
#include "platform/dos.h"

namespace app::lessons {

void SkeletonTitleAnim() {
  while (!InputWaiting()) {
    pictures::ShowPicture("gul1.pvi", 1, 4);
    AnimDelay(100);
    pictures::ShowPicture("gul2.pvi", 1, 1);
    AnimDelay(150);
  }
}

void SlideIn() {
  for (int j = 1; j <= 49; ++j) {
    // x falls from 50 - 1 = 49 to 50 - 49 = 1, one pixel a turn.
    PutImage(1, static_cast<std::int16_t>(50 - j), 1);
    platform::Delay(5);
  }
}

void RunAnimation(Anim anim) {
  Observer* o = CurrentObserver();
  switch (anim) {
    case Anim::kSkeletonTitle:
      if (o) o->AnimationStarted("SkeletonTitleAnim", 150, 450);
      SkeletonTitleAnim();
      break;
    case Anim::kSlideIn:
      if (o) o->AnimationStarted("SlideIn", 60, 180);
      SlideIn();
      break;
  }
}

}  // namespace app::lessons
