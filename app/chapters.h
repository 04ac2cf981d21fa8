// The chapters of the learning menu, as scripts.
#pragma once

#include "app/lesson_steps.h"

namespace app::lessons {

// The chapter of a body system ('1' to '9'), or nullptr while it is not written.
const Chapter* ChapterScript(char key);

const Chapter& SkeletalChapter();

}  // namespace app::lessons
