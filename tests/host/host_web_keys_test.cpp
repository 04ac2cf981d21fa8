/*
 * Checks how browser key codes and modifiers become PC keystrokes. A table gives TranslateKey a
 * code with its modifiers and compares the kind of action, the scan code and the character. The
 * second test holds the same function against host::KeyFromName, so that a key named in a script
 * and the key pressed in a browser give the program the same stroke.
 */
#include <gtest/gtest.h>

#include "host/script.h"
#include "host/web/web_keys.h"

namespace {

using host::web::KeyAction;
using host::web::Modifiers;
using host::web::TranslateKey;

struct Case {
  const char* code;
  Modifiers mods;
  // Decides what else counts in the row: scan and ascii are compared for keystrokes alone, and are
  // mere filler for a break or nothing.
  KeyAction::Kind kind;
  std::uint8_t scan;
  // 0 where the key gives no character, as with the arrows, the function keys and Alt with a
  // letter.
  std::uint8_t ascii;
};

constexpr Modifiers kNone{};
constexpr Modifiers kShift{.shift = true};
constexpr Modifiers kCtrl{.ctrl = true};
constexpr Modifiers kAlt{.alt = true};
constexpr Modifiers kCaps{.caps_lock = true};
// Shift and Caps Lock cancel out on letters: KeyA gives 'a' with both and 'A' with either one.
constexpr Modifiers kCapsShift{.shift = true, .caps_lock = true};
// Num Lock changes the character, not the scan code: Numpad8 is 0x48 both times, with '8' when it
// is on and 0 when it is off.
constexpr Modifiers kNum{.num_lock = true};
constexpr KeyAction::Kind kStroke = KeyAction::Kind::kKeystroke;
constexpr KeyAction::Kind kBreak = KeyAction::Kind::kCtrlBreak;
constexpr KeyAction::Kind kNothing = KeyAction::Kind::kNone;

// Modifiers may change the character, the scan code or both. Shift+1 keeps 0x02 and becomes '!',
// while F1 moves from 0x3B to 0x54 with Shift, 0x5E with Ctrl and 0x68 with Alt.
TEST(WebKeys, KeysByTheirCodeWhateverTheLayout) {
  // The codes are those of the key's place: a Hebrew layout gives the same.
  const Case cases[] = {
      {"Digit1", kNone, kStroke, 0x02, '1'},    {"Digit0", kNone, kStroke, 0x0B, '0'},
      {"Digit1", kShift, kStroke, 0x02, '!'},   {"KeyA", kNone, kStroke, 0x1E, 'a'},
      {"KeyA", kShift, kStroke, 0x1E, 'A'},     {"KeyA", kCaps, kStroke, 0x1E, 'A'},
      {"KeyA", kCapsShift, kStroke, 0x1E, 'a'}, {"KeyC", kCtrl, kStroke, 0x2E, 3},
      {"KeyX", kAlt, kStroke, 0x2D, 0},         {"Digit2", kAlt, kStroke, 0x79, 0},
      {"Slash", kShift, kStroke, 0x35, '?'},    {"Space", kNone, kStroke, 0x39, ' '},
      {"Enter", kNone, kStroke, 0x1C, 0x0D},    {"NumpadEnter", kNone, kStroke, 0x1C, 0x0D},
      {"Escape", kNone, kStroke, 0x01, 0x1B},   {"Backspace", kNone, kStroke, 0x0E, 0x08},
      {"Tab", kNone, kStroke, 0x0F, 0x09},      {"Tab", kShift, kStroke, 0x0F, 0},
      {"ArrowUp", kNone, kStroke, 0x48, 0},     {"ArrowDown", kShift, kStroke, 0x50, 0},
      {"ArrowLeft", kNone, kStroke, 0x4B, 0},   {"ArrowRight", kNone, kStroke, 0x4D, 0},
      {"F1", kNone, kStroke, 0x3B, 0},          {"F10", kNone, kStroke, 0x44, 0},
      {"F1", kShift, kStroke, 0x54, 0},         {"F1", kCtrl, kStroke, 0x5E, 0},
      {"F1", kAlt, kStroke, 0x68, 0},           {"F11", kNone, kNothing, 0, 0},
      {"Numpad8", kNum, kStroke, 0x48, '8'},    {"Numpad8", kNone, kStroke, 0x48, 0},
      {"Numpad5", kNone, kNothing, 0, 0},       {"NumpadAdd", kNone, kStroke, 0x4E, '+'},
      {"Pause", kCtrl, kBreak, 0, 0},           {"Pause", kNone, kNothing, 0, 0},
      {"IntlBackslash", kNone, kNothing, 0, 0}, {"", kNone, kNothing, 0, 0},
  };
  for (const Case& c : cases) {
    const KeyAction a = TranslateKey(c.code, c.mods);
    EXPECT_EQ(a.kind, c.kind) << c.code;
    if (c.kind != kStroke) continue;
    EXPECT_EQ(a.key.scan, c.scan) << c.code;
    EXPECT_EQ(a.key.ascii, c.ascii) << c.code;
  }
}

TEST(WebKeys, TheScriptsKeyNamesGiveTheBrowsersStrokes) {
  struct Pair {
    const char* script_name;
    const char* code;
  };
  const Pair pairs[] = {{"Enter", "Enter"},    {"Esc", "Escape"},     {"Up", "ArrowUp"},
                        {"Down", "ArrowDown"}, {"Left", "ArrowLeft"}, {"Right", "ArrowRight"},
                        {"Space", "Space"},    {"Tab", "Tab"},        {"Backspace", "Backspace"},
                        {"F1", "F1"},          {"F10", "F10"},        {"a", "KeyA"},
                        {"7", "Digit7"},       {"/", "Slash"}};
  for (const Pair& p : pairs) {
    platform::Keystroke scripted{};
    // Ends the test on an unknown name, since there would be no scripted stroke to compare with.
    ASSERT_TRUE(host::KeyFromName(p.script_name, scripted)) << p.script_name;
    // Script names stand for keys without modifiers, so "a" must match KeyA with neither Shift nor
    // Caps Lock.
    const KeyAction typed = TranslateKey(p.code, kNone);
    ASSERT_EQ(typed.kind, kStroke) << p.code;
    EXPECT_EQ(typed.key.scan, scripted.scan) << p.code;
    EXPECT_EQ(typed.key.ascii, scripted.ascii) << p.code;
  }
  platform::Keystroke unused{};
  // Function keys stop at F10, and the number must be written without a leading zero.
  EXPECT_FALSE(host::KeyFromName("F11", unused));
  EXPECT_FALSE(host::KeyFromName("F01", unused));
}

}  // namespace
