// Runs chapters, their menus and lessons from their scripts.
#pragma once

#include "app/lessons/animation.h"
#include "app/lessons/vocabulary.h"

namespace app::lessons {

// Runs one step; false when it ends the lesson (Esc at a WE).
bool RunStep(const Step& s);
// Runs steps in order; false when a WE step ended with Esc.
bool RunSteps(const Steps& steps);
void RunLesson(const Lesson& lesson);
void RunChapterScript(const Chapter& chapter);
// Plays an animation; false when an Esc at one of its own WE waits ended the lesson.
bool PlayAnimation(const Animation& animation);

}  // namespace app::lessons
