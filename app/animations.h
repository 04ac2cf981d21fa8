// The animations of the lessons.
#pragma once

#include "app/lesson_steps.h"

namespace app::lessons {

void RunAnimation(Anim anim);

void SkeletonTitleAnim();
void SlideIn();

}  // namespace app::lessons
