/*
 * Turns motion and button changes from the host into driver state, and answers the program's
 * driver calls from that state. Move and Button end in Notify, which calls the program's handler
 * at once, on the same call stack. The mouse_driver functions work on the current machine's driver
 * and charge the call's time first, so timer ticks and device events that fall due are served
 * before the state is touched.
 */
#include "platform/mouse.h"

#include <algorithm>
#include <limits>

#include "platform/machine.h"

namespace platform {
namespace {

// A sum of motion that stays at the end of the counter's range.
std::int32_t Saturated(std::int64_t v) {
  return static_cast<std::int32_t>(
      std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

// The raw counts, the button state and the installed flag are left as they are.
void MouseDriver::Reset() {
  handler = nullptr;
  mask = 0;
  threshold = 64;
  count_x = count_y = 0;
  cursor_x = 320;
  cursor_y = 100;
}

void MouseDriver::Move(int dx, int dy) {
  if (!installed || (dx == 0 && dy == 0)) return;
  // The sum is made in 64 bits, so it cannot overflow before it is clamped.
  count_x = Saturated(std::int64_t{count_x} + dx);
  count_y = Saturated(std::int64_t{count_y} + dy);
  raw_x = Saturated(std::int64_t{raw_x} + dx);
  raw_y = Saturated(std::int64_t{raw_y} + dy);
  // Default ratios: 8 mickeys to 8 pixels across, 16 mickeys to 8 pixels down.
  cursor_x = static_cast<std::int32_t>(std::clamp<std::int64_t>(std::int64_t{cursor_x} + dx, 0, 639));
  cursor_y = static_cast<std::int32_t>(std::clamp<std::int64_t>(std::int64_t{cursor_y} + dy / 2, 0, 199));
  Notify(kMouseMotion);
}

void MouseDriver::Button(int which, bool down) {
  if (!installed) return;
  const std::uint16_t bit = static_cast<std::uint16_t>(1u << which);
  const bool was = buttons & bit;
  // A repeated report of the same state raises no event.
  if (was == down) return;
  // Stored before Notify, so the handler sees the new state: pressing right (bit 1) while left is
  // held turns buttons from 1 into 3, with condition 8.
  buttons = static_cast<std::uint16_t>(down ? (buttons | bit) : (buttons & ~bit));
  std::uint16_t cond;
  if (which == 0) {
    cond = down ? kMouseLeftDown : kMouseLeftUp;
  } else {
    cond = down ? kMouseRightDown : kMouseRightUp;
  }
  Notify(cond);
}

void MouseDriver::Notify(std::uint16_t condition) {
  // The mask picks the conditions the handler is called for; with mask 2, motion (1) still moves
  // the cursor but makes no call.
  if (!handler || !(mask & condition)) return;
  const MouseEventRegs regs{condition,
                            buttons,
                            static_cast<std::uint16_t>(cursor_x),
                            static_cast<std::uint16_t>(cursor_y),
                            static_cast<std::int16_t>(raw_x),
                            static_cast<std::int16_t>(raw_y)};
  handler(regs);
}

namespace mouse_driver {

ResetResult Reset() {
  Machine& m = Machine::Current();
  m.Advance(kBiosCallNs);
  if (!m.mouse.installed) return {0, 0};
  m.mouse.Reset();
  return {0xFFFF, 2};
}

void SetEventHandler(std::uint16_t mask, MouseHandler h) {
  Machine& m = Machine::Current();
  m.Advance(kBiosCallNs);
  if (!m.mouse.installed) return;
  m.mouse.mask = mask;
  m.mouse.handler = h;
}

Motion ReadMotionCounters() {
  Machine& m = Machine::Current();
  m.Advance(kBiosCallNs);
  if (!m.mouse.installed) return {0, 0};
  const Motion r{static_cast<std::int16_t>(m.mouse.count_x), static_cast<std::int16_t>(m.mouse.count_y)};
  // Reading uses the motion up, so the next call reports only what came after this one.
  m.mouse.count_x = 0;
  m.mouse.count_y = 0;
  return r;
}

void SetDoubleSpeedThreshold(std::uint16_t mickeys_per_s) {
  Machine& m = Machine::Current();
  m.Advance(kBiosCallNs);
  if (m.mouse.installed) m.mouse.threshold = mickeys_per_s;
}

}  // namespace mouse_driver
}  // namespace platform
