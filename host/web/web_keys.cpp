/*
 * Turns a browser key code and the modifiers into a BIOS keystroke, a Ctrl-Break or nothing.
 * TranslateKey tries the fixed keys, Pause and Cancel, Tab, the function keys and the keypad in
 * turn, and the first match settles the result. What remains is taken as a character key:
 * BaseCharacter finds its unshifted character, KeyFromName supplies the scan code for that, and
 * the modifiers then decide the ASCII value.
 */
#include "host/web/web_keys.h"

#include <array>
#include <cstdint>
#include <string>

#include "host/script.h"

namespace host::web {
namespace {

using Kind = KeyAction::Kind;

KeyAction Stroke(std::uint8_t scan, std::uint8_t ascii) { return {Kind::kKeystroke, {scan, ascii}}; }

struct Named {
  std::string_view code;
  std::uint8_t scan;
  std::uint8_t ascii;
};
// Keys that give the same stroke with any modifier.
constexpr std::array kNamed{
    Named{"Enter", 0x1C, 0x0D},
    Named{"NumpadEnter", 0x1C, 0x0D},
    Named{"Escape", 0x01, 0x1B},
    Named{"Backspace", 0x0E, 0x08},
    Named{"ArrowUp", 0x48, 0},
    Named{"ArrowDown", 0x50, 0},
    Named{"ArrowLeft", 0x4B, 0},
    Named{"ArrowRight", 0x4D, 0},
    Named{"Home", 0x47, 0},
    Named{"End", 0x4F, 0},
    Named{"PageUp", 0x49, 0},
    Named{"PageDown", 0x51, 0},
    Named{"Insert", 0x52, 0},
    Named{"Delete", 0x53, 0},
    Named{"NumpadAdd", 0x4E, '+'},
    Named{"NumpadSubtract", 0x4A, '-'},
    Named{"NumpadMultiply", 0x37, '*'},
    Named{"NumpadDivide", 0x35, '/'},
};

// Keypad keys: scan code, and the character they give with Num Lock.
struct Pad {
  std::string_view code;
  std::uint8_t scan;
  char digit;
};
constexpr std::array kPad{Pad{"Numpad7", 0x47, '7'}, Pad{"Numpad8", 0x48, '8'},      Pad{"Numpad9", 0x49, '9'},
                          Pad{"Numpad4", 0x4B, '4'}, Pad{"Numpad5", 0x4C, '5'},      Pad{"Numpad6", 0x4D, '6'},
                          Pad{"Numpad1", 0x4F, '1'}, Pad{"Numpad2", 0x50, '2'},      Pad{"Numpad3", 0x51, '3'},
                          Pad{"Numpad0", 0x52, '0'}, Pad{"NumpadDecimal", 0x53, '.'}};

// Punctuation keys by code: the character without and with Shift (US layout).
struct Punct {
  std::string_view code;
  char plain;
  char shifted;
};
constexpr std::array kPunct{
    Punct{"Minus", '-', '_'},        Punct{"Equal", '=', '+'},      Punct{"BracketLeft", '[', '{'},
    Punct{"BracketRight", ']', '}'}, Punct{"Semicolon", ';', ':'},  Punct{"Quote", '\'', '"'},
    Punct{"Backquote", '`', '~'},    Punct{"Backslash", '\\', '|'}, Punct{"Comma", ',', '<'},
    Punct{"Period", '.', '>'},       Punct{"Slash", '/', '?'},      Punct{"Space", ' ', ' '}};
// Indexed by the digit's value, so the sign for 0 comes first: '2' gives '@'.
constexpr std::string_view kDigitShift = ")!@#$%^&*(";

// The key's character on a US layout without Shift; 0 when none.
char BaseCharacter(std::string_view code) {
  if (code.size() == 4 && code.substr(0, 3) == "Key" && code[3] >= 'A' && code[3] <= 'Z') {
    return static_cast<char>(code[3] - 'A' + 'a');
  }
  if (code.size() == 6 && code.substr(0, 5) == "Digit" && code[5] >= '0' && code[5] <= '9') return code[5];
  for (const Punct& p : kPunct) {
    if (p.code == code) return p.plain;
  }
  return 0;
}

char Shifted(char c) {
  if (c >= 'a' && c <= 'z') return static_cast<char>(c - 'a' + 'A');
  if (c >= '0' && c <= '9') return kDigitShift[static_cast<std::size_t>(c - '0')];
  for (const Punct& p : kPunct) {
    if (p.plain == c) return p.shifted;
  }
  return c;
}

}  // namespace

KeyAction TranslateKey(std::string_view code, const Modifiers& m) {
  for (const Named& n : kNamed) {
    if (n.code == code) return Stroke(n.scan, n.ascii);
  }
  // Pause needs Ctrl to break and otherwise gives nothing; Cancel breaks with or without it.
  if (code == "Pause" || code == "Cancel")
    return m.ctrl || code == "Cancel" ? KeyAction{Kind::kCtrlBreak} : KeyAction{};
  // Shift-Tab keeps the scan code but has ASCII 0, which tells it from Tab.
  if (code == "Tab") return Stroke(0x0F, m.shift ? 0 : 0x09);
  // The digit test keeps other codes that begin with F away from stoi, which throws when it finds
  // no number.
  if (code.size() >= 2 && code[0] == 'F' && code.substr(1).find_first_not_of("0123456789") == std::string_view::npos) {
    const int n = std::stoi(std::string(code.substr(1)));
    if (n < 1 || n > 10) return {};
    // Each modifier has its own run of ten scan codes. F3 has i = 2: 0x3D plain, 0x56 with Shift,
    // 0x60 with Ctrl, 0x6A with Alt. With several held, Alt wins over Ctrl and Ctrl over Shift.
    const auto i = static_cast<std::uint8_t>(n - 1);
    if (m.alt) return Stroke(static_cast<std::uint8_t>(0x68 + i), 0);
    if (m.ctrl) return Stroke(static_cast<std::uint8_t>(0x5E + i), 0);
    if (m.shift) return Stroke(static_cast<std::uint8_t>(0x54 + i), 0);
    return Stroke(static_cast<std::uint8_t>(0x3B + i), 0);
  }
  for (const Pad& p : kPad) {
    if (p.code != code) continue;
    // Num Lock gives digits; Shift turns them back into the movement keys.
    if (m.num_lock != m.shift) return Stroke(p.scan, static_cast<std::uint8_t>(p.digit));
    // The middle key has no movement to give, so without its digit it is dropped.
    if (p.code == "Numpad5") return {};
    return Stroke(p.scan, 0);
  }
  const char base = BaseCharacter(code);
  if (!base) return {};
  platform::Keystroke key{};
  // Only the scan code is used from here on; the ASCII value is worked out below.
  if (!KeyFromName(std::string(1, base), key)) return {};
  const bool letter = base >= 'a' && base <= 'z';
  if (m.alt) {
    if (letter) return Stroke(key.scan, 0);
    // Alt with a digit has scan codes of its own: 1 to 9 give 0x78 to 0x80, and 0 follows at 0x81.
    if (base >= '1' && base <= '9') return Stroke(static_cast<std::uint8_t>(0x78 + (base - '1')), 0);
    if (base == '0') return Stroke(0x81, 0);
    return {};
  }
  if (m.ctrl) {
    // Ctrl with a letter gives its place in the alphabet, so Ctrl-C is 3.
    if (letter) return Stroke(key.scan, static_cast<std::uint8_t>(base - 'a' + 1));
    return {};
  }
  // Caps Lock acts on letters alone, and Shift cancels it: with both, 'a' stays 'a', while '1'
  // still becomes '!'.
  const char c = (letter ? m.shift != m.caps_lock : m.shift) ? Shifted(base) : base;
  return Stroke(key.scan, static_cast<std::uint8_t>(c));
}

}  // namespace host::web
