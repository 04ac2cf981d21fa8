// Browser key presses (by the key's code, so that any layout gives the same
// digits, letters and arrows) as the PC's BIOS would report them.
#pragma once

#include <string_view>

#include "platform/pc_keys.h"

namespace host::web {

using Modifiers = platform::Shifts;

struct KeyAction {
  enum class Kind { kNone, kKeystroke, kCtrlBreak };
  Kind kind = Kind::kNone;
  platform::Keystroke key{};  // for kKeystroke: scan code and ASCII (0 for an extended key)
};

// `code` is a KeyboardEvent.code ("KeyA", "Digit1", "ArrowUp", "Numpad7", ...).
KeyAction TranslateKey(std::string_view code, const Modifiers& mods);

}  // namespace host::web
