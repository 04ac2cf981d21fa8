/*
 * Runs a menu by polling the keyboard and the mouse until MenuKey holds '1' to '9' or Esc. The
 * mouse handler only stores the buttons and raises MouseEvent; the polling loop does the moving
 * and choosing. The caller sets the marker position, MenuStep and MenuLastIndex beforehand, and
 * MenuIndex and MenuMarkY then move together.
 */
#include "screen/chooser.h"

#include "formats/keys.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/power_on.h"
#include "screen/vga_draw.h"

namespace screen {

volatile bool MouseEvent = false;
volatile std::uint16_t MouseButtons = 0;
std::int16_t MenuMarkX = 0;
std::int16_t MenuMarkY = 0;
std::int8_t MenuStep = 8;
std::int8_t MenuLastIndex = 0;
std::int8_t MenuIndex = 0;
char MenuKey = '0';
std::int16_t MouseDY = 0;

namespace {

const platform::PowerOnValues kPowerOn(1, "screen/chooser", MouseEvent, MouseButtons, MenuMarkX, MenuMarkY, MenuStep,
                                       MenuLastIndex, MenuIndex, MenuKey, MouseDY);

constexpr std::uint8_t kMarkerColor = 14;

// Called by the mouse driver on every event: stores the buttons, sets the flag.
void MouseEventHandler(const platform::MouseEventRegs& regs) {
  MouseButtons = regs.bx;
  MouseEvent = true;
}

void EraseMarker() { DrawMenuMarker(GetBkColor()); }

// The old marker is erased before MenuMarkY changes, since DrawMenuMarker takes its place from
// there.
void MoveMarker(int delta) {
  MenuIndex = static_cast<std::int8_t>(MenuIndex + delta);
  EraseMarker();
  MenuMarkY = static_cast<std::int16_t>(MenuMarkY + delta * MenuStep);
  DrawMenuMarker(kMarkerColor);
}

// The digit of the marked line, or Esc on the leaving line.
void ChooseMarkedLine() {
  // MenuKey is still '0' here, so index 2 gives '3'; on the last line Esc replaces the digit.
  MenuKey = static_cast<char>(MenuKey + MenuIndex + 1);
  if (MenuIndex == MenuLastIndex) MenuKey = kEsc;
}

void ReadAKey() {
  char c = platform::ReadKey();
  // An extended key such as an arrow arrives as 0 followed by its scan code.
  if (c == 0) c = platform::ReadKey();
  const auto code = static_cast<unsigned char>(c);
  if (code == formats::kScanUp) {
    if (MenuIndex > 0) MoveMarker(-1);
  } else if (code == formats::kScanDown) {
    if (MenuIndex < MenuLastIndex) MoveMarker(+1);
  } else if ((c >= '1' && c <= '9') || c == kEsc) {
    EraseMarker();
    MenuKey = c;
  } else if (code == 13) {
    EraseMarker();
    ChooseMarkedLine();
  }
}

void ReadMouseMotion() {
  const platform::mouse_driver::Motion m = platform::mouse_driver::ReadMotionCounters();
  MouseDY = static_cast<std::int16_t>(MouseDY + m.dx / 2);
  // Motion adds up over calls until it passes a step: with MenuStep 8, a total of 8 leaves the
  // marker, 9 moves it one line and the rest is dropped.
  if (MouseDY > MenuStep || MouseDY < -MenuStep) {
    EraseMarker();
    if (MouseDY > MenuStep && MenuIndex < MenuLastIndex) {
      MenuIndex++;
      MenuMarkY = static_cast<std::int16_t>(MenuMarkY + MenuStep);
    }
    if (MouseDY < -MenuStep && MenuIndex > 0) {
      MenuIndex--;
      MenuMarkY = static_cast<std::int16_t>(MenuMarkY - MenuStep);
    }
    DrawMenuMarker(kMarkerColor);
    MouseDY = 0;
    MouseEvent = false;
  }
}

bool Chosen() { return (MenuKey >= '1' && MenuKey <= '9') || MenuKey == kEsc; }

}  // namespace

void InitMouse() {
  MouseEvent = false;
  MouseButtons = 0;
  // The reset answers FFFFh when a driver is present; without one no handler is installed.
  if (platform::mouse_driver::Reset().ax != 0xFFFF) return;
  platform::mouse_driver::SetDoubleSpeedThreshold(5000);
  platform::mouse_driver::SetEventHandler(0x7F, MouseEventHandler);
}

void DrawMenuMarker(std::uint8_t color) {
  SetColor(color);
  const std::int16_t x = MenuMarkX, y = MenuMarkY;
  auto at = [](int base, int d) { return static_cast<std::int16_t>(base + d); };
  Line(at(x, 2), at(y, 4), at(x, 15), at(y, 4));
  Line(at(x, 8), y, at(x, 14), at(y, 4));
  Line(at(x, 8), at(y, 8), at(x, 14), at(y, 4));
  Line(at(x, 8), y, at(x, 11), at(y, 4));
  Line(at(x, 8), at(y, 8), at(x, 11), at(y, 4));
}

char ChooseFromMenu() {
  DrawMenuMarker(kMarkerColor);
  MenuKey = '0';
  MouseEvent = false;
  MenuIndex = 0;
  MouseDY = 0;
  while (!Chosen()) {
    if (platform::KeyPressed()) ReadAKey();
    // Chosen is tested again because a key may just have ended the menu, and ChooseMarkedLine
    // would add to that digit.
    if (!Chosen() && MouseEvent) {
      ReadMouseMotion();
      if (MouseButtons & 1) ChooseMarkedLine();
    }
  }
  return MenuKey;
}

}  // namespace screen
