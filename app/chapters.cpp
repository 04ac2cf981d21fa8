#include "app/chapters.h"

#include "app/activities.h"
#include "app/lesson_engine.h"

namespace app {

namespace lessons {
const Chapter* ChapterScript(char key) {
  switch (key) {
    case '1':
      return &SkeletalChapter();
    default:
      return nullptr;
  }
}
}  // namespace lessons

void RunChapter(char chapter) {
  // A chapter that is not written yet returns at once.
  if (const lessons::Chapter* c = lessons::ChapterScript(chapter)) lessons::RunChapterScript(*c);
}

}  // namespace app
