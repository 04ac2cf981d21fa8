// Where a chapter is while it runs, and an observer that a tool run (the atlas,
// the golden screens) sets to see each key wait and animation.
#pragma once

#include <cstdint>

namespace app {

enum class Stage : std::uint8_t { kNone, kTitle, kMenu, kLesson };

struct Place {
  char chapter = 0;  // '1' to '9'
  Stage stage = Stage::kNone;
  char lesson = 0;  // the lesson key in a lesson
  int screen = 0;   // 1 on, in a lesson
  bool operator==(const Place&) const = default;
};

// The place of the running chapter; kNone outside chapters.
extern Place CurrentPlace;

class Observer {
 public:
  virtual ~Observer() = default;
  // A key wait (a wait step, a page, a chapter menu's choice) is about to run;
  // `esc_leaves` when Esc there leaves the lesson or the menu.
  virtual void BeforeWait(bool /*esc_leaves*/) {}
  // The steps of a lesson screen or a title have run.
  virtual void ScreenDone() {}
  // An animation starts; `a_ms` and `b_ms` are two moments after its start
  // that show it under way.
  virtual void AnimationStarted(const char* /*name*/, std::uint32_t /*a_ms*/, std::uint32_t /*b_ms*/) {}
};

// Null in a normal run.
void SetObserver(Observer* observer);
Observer* CurrentObserver();

void NoteWait(bool esc_leaves);
void NoteScreenDone();

}  // namespace app
