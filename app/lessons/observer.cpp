/*
 * Holds the engine's current place in the scripts and one optional observer, which hears of waits
 * and finished screens; while none is set, the notes do nothing.
 */
#include "app/lessons/observer.h"

#include "platform/power_on.h"

namespace app::lessons {

Place CurrentPlace;

namespace {
const platform::PowerOnValues kPowerOn(4, "app/lessons/observer", CurrentPlace);
}  // namespace

namespace {
Observer* observer = nullptr;
}  // namespace

// The observer is not owned here: it must stay alive until it is replaced or nullptr is set.
void SetObserver(Observer* o) { observer = o; }
Observer* CurrentObserver() { return observer; }

void NoteWait(bool esc_leaves) {
  if (observer) observer->BeforeWait(esc_leaves);
}

void NoteScreenDone() {
  if (observer) observer->ScreenDone();
}

}  // namespace app::lessons
