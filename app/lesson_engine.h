// Runs chapters, their menus and lessons from their scripts.
#pragma once

#include <array>

#include "app/lesson_steps.h"
#include "platform/heap.h"

namespace app::lessons {

inline constexpr int kSavedImages = 6;

// The saved screen areas of the running chapter, 1 to 6; an empty block is nil.
extern std::array<platform::HeapBlock, kSavedImages + 1> SavedImages;

void GrabImage(int k, std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2);
void PutImage(int k, std::int16_t x, std::int16_t y);
void FreeImage(int k);
void FreeAllImages();

// Runs steps in order; false when a WE step ended with Esc.
bool RunSteps(const Steps& steps);
void RunLesson(const Lesson& lesson);
void RunChapterScript(const Chapter& chapter);

}  // namespace app::lessons
