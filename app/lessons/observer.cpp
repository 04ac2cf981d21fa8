/*
 * Holds one observer, not owned, and passes it waits and finished screens; with none set, the Note
 * functions do nothing.
 */
#include "app/lessons/observer.h"

namespace app::lessons {

Place CurrentPlace;

namespace {
Observer* observer = nullptr;
}  // namespace

void SetObserver(Observer* o) { observer = o; }
Observer* CurrentObserver() { return observer; }

void NoteWait(bool esc_leaves) {
  if (observer) observer->BeforeWait(esc_leaves);
}

void NoteScreenDone() {
  if (observer) observer->ScreenDone();
}

}  // namespace app::lessons
