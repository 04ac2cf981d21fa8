// The menu chooser: digits, arrows and Enter, or the mouse, pick a line of a
// menu; the arrow marker shows the current line. Also the mouse state that the
// program's own waits poll.
#pragma once

#include <cstdint>

namespace screen {

// Written by the mouse event handler, read and cleared by the program.
extern volatile bool MouseEvent;
extern volatile std::uint16_t MouseButtons;

// Chooser state: the caller sets the marker position, the step and the last index.
extern std::int16_t MenuMarkX;
extern std::int16_t MenuMarkY;
extern std::int8_t MenuStep;
extern std::int8_t MenuLastIndex;
extern std::int8_t MenuIndex;
extern char MenuKey;
extern std::int16_t MouseDY;

inline constexpr char kEsc = 27;

// Starts the mouse driver and installs the event handler when a driver answers.
void InitMouse();
// Returns '1' to '9' or Esc.
char ChooseFromMenu();
void DrawMenuMarker(std::uint8_t color);

}  // namespace screen
