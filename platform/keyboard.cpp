/*
 * Keystrokes wait in a ring buffer, and the console functions read them while polling the machine.
 * An extended key takes two reads, so its scan code is held in the machine's rtl state between
 * them, and both functions look there before the buffer.
 */
#include "platform/keyboard.h"

#include "platform/dos.h"
#include "platform/machine.h"

namespace platform {

bool KeyBuffer::Push(Keystroke k) {
  if (count_ == kCapacity) return false;
  // With head 13 and 4 keys waiting, the new key goes to slot 17 % 15 = 2.
  keys_[(head_ + count_) % kCapacity] = k;
  count_++;
  return true;
}

// The buffer must not be empty; callers test that first.
Keystroke KeyBuffer::Pop() {
  const Keystroke k = keys_[head_];
  head_ = (head_ + 1) % kCapacity;
  count_--;
  return k;
}

namespace {
// The console module ends the program on a Ctrl-Break its own handler saw.
void CheckCrtBreak(Machine& m) {
  if (m.rtl.crt_break) {
    m.rtl.crt_break = false;
    Halt(255);
  }
}

void DropBreakKeystrokes(Machine& m) {
  while (!m.keys.Empty() && m.keys.Front().scan == 0 && m.keys.Front().ascii == 0) m.keys.Pop();
}
}  // namespace

bool KeyPressed() {
  Machine& m = Machine::Current();
  const bool waiting = m.rtl.crt_pending_scan || !m.keys.Empty();
  m.Poll(kKeyPollNs, waiting);
  CheckCrtBreak(m);
  DropBreakKeystrokes(m);
  return m.rtl.crt_pending_scan || !m.keys.Empty();
}

char ReadKey() {
  Machine& m = Machine::Current();
  if (m.rtl.crt_pending_scan) {
    m.rtl.crt_pending_scan = false;
    return static_cast<char>(m.rtl.crt_scan);
  }
  // Break keystrokes are dropped again after each poll, so one of them cannot end the wait.
  for (DropBreakKeystrokes(m); m.keys.Empty(); DropBreakKeystrokes(m)) {
    m.Poll(kKeyPollNs, false);
    CheckCrtBreak(m);
  }
  const Keystroke k = m.keys.Pop();
  if (k.ascii == 0) {
    m.rtl.crt_pending_scan = true;
    m.rtl.crt_scan = k.scan;
  }
  return static_cast<char>(k.ascii);
}

}  // namespace platform
