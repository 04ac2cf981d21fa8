/*
 * Turns one key code and the held modifiers into an action, keeping nothing between calls.
 * TranslateKey tries the break keys first, then the named and function keys through KeyOf, and
 * last the keys that type a character through BaseCharacter. Whichever lookup matches hands its
 * key or character to the platform's stroke functions together with the modifiers, and Action
 * wraps their answer. A code that none of the steps knows gives an action of kind kNone.
 */
#include "host/web/web_keys.h"

#include <array>
#include <optional>
#include <string>

#include "platform/pc_keys.h"

namespace host::web {
namespace {

using Kind = KeyAction::Kind;
using platform::PcKey;

struct Named {
  std::string_view code;
  PcKey key;
};
constexpr std::array kNamed{
    Named{"Escape", PcKey::kEsc},
    Named{"Enter", PcKey::kEnter},
    Named{"NumpadEnter", PcKey::kEnter},
    Named{"Backspace", PcKey::kBackspace},
    Named{"Tab", PcKey::kTab},
    Named{"ArrowUp", PcKey::kUp},
    Named{"ArrowDown", PcKey::kDown},
    Named{"ArrowLeft", PcKey::kLeft},
    Named{"ArrowRight", PcKey::kRight},
    Named{"Home", PcKey::kHome},
    Named{"End", PcKey::kEnd},
    Named{"PageUp", PcKey::kPageUp},
    Named{"PageDown", PcKey::kPageDown},
    Named{"Insert", PcKey::kInsert},
    Named{"Delete", PcKey::kDelete},
    Named{"NumpadAdd", PcKey::kPadPlus},
    Named{"NumpadSubtract", PcKey::kPadMinus},
    Named{"NumpadMultiply", PcKey::kPadStar},
    Named{"NumpadDivide", PcKey::kPadSlash},
    Named{"Numpad0", PcKey::kPad0},
    Named{"Numpad1", PcKey::kPad1},
    Named{"Numpad2", PcKey::kPad2},
    Named{"Numpad3", PcKey::kPad3},
    Named{"Numpad4", PcKey::kPad4},
    Named{"Numpad5", PcKey::kPad5},
    Named{"Numpad6", PcKey::kPad6},
    Named{"Numpad7", PcKey::kPad7},
    Named{"Numpad8", PcKey::kPad8},
    Named{"Numpad9", PcKey::kPad9},
    Named{"NumpadDecimal", PcKey::kPadPeriod},
};

// Punctuation keys by code: the character they type without Shift (US layout).
struct Punct {
  std::string_view code;
  char plain;
};
constexpr std::array kPunct{Punct{"Minus", '-'},        Punct{"Equal", '='},      Punct{"BracketLeft", '['},
                            Punct{"BracketRight", ']'}, Punct{"Semicolon", ';'},  Punct{"Quote", '\''},
                            Punct{"Backquote", '`'},    Punct{"Backslash", '\\'}, Punct{"Comma", ','},
                            Punct{"Period", '.'},       Punct{"Slash", '/'},      Punct{"Space", ' '}};

std::optional<PcKey> KeyOf(std::string_view code) {
  for (const Named& n : kNamed) {
    if (n.code == code) return n.key;
  }
  // The length and digit tests leave one or two digits after the F, so stoi can neither throw nor
  // overflow: "F12" gives 12.
  if (code.size() >= 2 && code[0] == 'F' && code.substr(1).find_first_not_of("0123456789") == std::string_view::npos &&
      code.size() <= 3) {
    return platform::FunctionKey(std::stoi(std::string(code.substr(1))));
  }
  return std::nullopt;
}

// The key's character on a US layout without Shift; 0 when none.
char BaseCharacter(std::string_view code) {
  // The size test comes first so that code[3] exists. "KeyQ" gives 'Q' - 'A' + 'a', which is 'q'.
  if (code.size() == 4 && code.substr(0, 3) == "Key" && code[3] >= 'A' && code[3] <= 'Z') {
    return static_cast<char>(code[3] - 'A' + 'a');
  }
  if (code.size() == 6 && code.substr(0, 5) == "Digit" && code[5] >= '0' && code[5] <= '9') return code[5];
  for (const Punct& p : kPunct) {
    if (p.code == code) return p.plain;
  }
  return 0;
}

// An empty stroke becomes the default action, so the caller sees kNone and not a keystroke with
// zero fields.
KeyAction Action(const std::optional<platform::Keystroke>& stroke) {
  if (!stroke) return {};
  return {Kind::kKeystroke, *stroke};
}

}  // namespace

KeyAction TranslateKey(std::string_view code, const Modifiers& m) {
  // Pause counts only while Ctrl is held, Cancel by itself. Both are settled here, so a plain
  // Pause ends as kNone.
  if (code == "Pause" || code == "Cancel")
    return m.ctrl || code == "Cancel" ? KeyAction{Kind::kCtrlBreak} : KeyAction{};
  if (const std::optional<PcKey> key = KeyOf(code)) return Action(platform::StrokeOf(*key, m));
  const char base = BaseCharacter(code);
  // Zero can mark "no character" because no key in BaseCharacter types it.
  if (!base) return {};
  return Action(platform::CharacterStroke(base, m));
}

}  // namespace host::web
