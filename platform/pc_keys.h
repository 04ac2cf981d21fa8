// The PC keyboard: which key, with which shifts held or locked, gives which
// BIOS keystroke. Hosts map their own key names onto these keys.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/keyboard.h"

namespace platform {

// The keys that type no character of the main block.
enum class PcKey : std::uint8_t {
  kEsc,
  kEnter,
  kBackspace,
  kTab,
  kUp,
  kDown,
  kLeft,
  kRight,
  kHome,
  kEnd,
  kPageUp,
  kPageDown,
  kInsert,
  kDelete,
  kPadPlus,
  kPadMinus,
  kPadStar,
  kPadSlash,
  kPad0,  // kPad0..kPad9 in order
  kPad1,
  kPad2,
  kPad3,
  kPad4,
  kPad5,
  kPad6,
  kPad7,
  kPad8,
  kPad9,
  kPadPeriod,
  kF1,  // kF1..kF10 in order
  kF2,
  kF3,
  kF4,
  kF5,
  kF6,
  kF7,
  kF8,
  kF9,
  kF10,
};

// F1..F10 by number; none for any other number.
std::optional<PcKey> FunctionKey(int n);

struct Shifts {
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
  bool caps_lock = false;
  bool num_lock = false;
};

// The keystroke of `key`; none when the BIOS gives none (keypad 5 without
// Num Lock).
std::optional<Keystroke> StrokeOf(PcKey key, const Shifts& shifts);

// The keystroke of the main block's key that types `c` on a US layout: `c`
// as typed without Shift gives the shifted character with Shift (or Caps
// Lock, for letters); Ctrl gives the letters' control codes, Alt their bare
// scan codes and the digits' own. None for a character no key types, or a
// shift the key has no stroke for.
std::optional<Keystroke> CharacterStroke(char c, const Shifts& shifts);

}  // namespace platform
