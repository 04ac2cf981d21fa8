// The names of a chapter's lessons, as its menu lists them, and the words
// written on a screen.
#pragma once

#include <map>
#include <string>

#include "app/lessons/vocabulary.h"

namespace atlas {

// Lesson number -> its name (UTF-8, reading order), from the menu's lines
// "<N>....name"; a menu without such lines gives none.
std::map<int, std::string> LessonNames(const app::lessons::Steps& menu);

// A text written on a screen (code page 862, as drawn) in reading order; a
// menu's line as "N. name" or "name (Esc)", without the dots that lead to it.
std::string CaptionWords(const std::string& display);

}  // namespace atlas
