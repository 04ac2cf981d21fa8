/*
 * Keeps the running chapter's place and one optional observer, held by plain pointer; the Note
 * functions pass events on, or do nothing without one.
 */
#include "app/observer.h"

#include "platform/power_on.h"

namespace app {

Place CurrentPlace;

namespace {
const platform::PowerOnValues kPowerOn(4, "app/observer", CurrentPlace);
}  // namespace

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

}  // namespace app
