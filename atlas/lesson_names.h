// The names of a chapter's lessons, as its menu lists them.
#pragma once

#include <map>
#include <string>

#include "app/lessons/vocabulary.h"

namespace atlas {

// Lesson number -> its name (UTF-8, reading order), from the menu's lines
// "<N>....name"; a menu without such lines gives none.
std::map<int, std::string> LessonNames(const app::lessons::Steps& menu);

}  // namespace atlas
