// Host key presses as the PC's BIOS would report them.
#pragma once

#include <SDL2/SDL_keyboard.h>

#include "platform/keyboard.h"

namespace host {

struct KeyAction {
  // kReleaseMouse (Ctrl+F10) and kScreenshot (F12) are the window's own keys.
  enum class Kind { kNone, kKeystroke, kCtrlBreak, kToggleFullScreen, kReleaseMouse, kScreenshot };
  Kind kind = Kind::kNone;
  platform::Keystroke key{};  // for kKeystroke: scan code and ASCII (0 for an extended key)
};

KeyAction TranslateKey(const SDL_Keysym& key);

}  // namespace host
