// The mouse driver (interrupt 33h): reset, motion counters, event handler,
// double-speed threshold.
#pragma once

#include <cstdint>

namespace platform {

// Registers the driver passes to an event handler.
struct MouseEventRegs {
  std::uint16_t ax;  // condition mask: 1 motion, 2 left down, 4 left up, 8 right down, 10h right up
  std::uint16_t bx;  // button state: bit 0 left, bit 1 right
  std::uint16_t cx;  // cursor x
  std::uint16_t dx;  // cursor y
  std::int16_t si;   // last raw horizontal mickey count
  std::int16_t di;   // last raw vertical mickey count
};
using MouseHandler = void (*)(const MouseEventRegs&);

inline constexpr std::uint16_t kMouseMotion = 0x01;
inline constexpr std::uint16_t kMouseLeftDown = 0x02;
inline constexpr std::uint16_t kMouseLeftUp = 0x04;
inline constexpr std::uint16_t kMouseRightDown = 0x08;
inline constexpr std::uint16_t kMouseRightUp = 0x10;

class MouseDriver {
 public:
  bool installed = true;
  MouseHandler handler = nullptr;
  std::uint16_t mask = 0;
  std::uint16_t threshold = 64;  // mickeys per second for double speed
  std::int32_t count_x = 0;      // motion counters since the last read
  std::int32_t count_y = 0;
  std::int32_t raw_x = 0;
  std::int32_t raw_y = 0;
  std::int32_t cursor_x = 320;  // virtual screen 640 x 200
  std::int32_t cursor_y = 100;
  std::uint16_t buttons = 0;

  void Reset();
  // Host input: motion in mickeys, and a button change.
  void Move(int dx, int dy);
  void Button(int which, bool down);

 private:
  void Notify(std::uint16_t condition);
};

namespace mouse_driver {
struct ResetResult {
  std::uint16_t ax;  // FFFFh when a driver is installed
  std::uint16_t bx;  // number of buttons
};
ResetResult Reset();                                       // function 0
void SetEventHandler(std::uint16_t mask, MouseHandler h);  // function 0Ch
struct Motion {
  std::int16_t cx;
  std::int16_t dx;
};
Motion ReadMotionCounters();                                // function 0Bh
void SetDoubleSpeedThreshold(std::uint16_t mickeys_per_s);  // function 13h
}  // namespace mouse_driver

}  // namespace platform
