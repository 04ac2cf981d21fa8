/*
 * Tests the translation of PC keys into keystrokes, a scan code with an ASCII byte. Tables pair a
 * key and its shift state with the stroke wanted, for named keys through StrokeOf and for
 * characters through CharacterStroke, and both run through ExpectStroke. A last test walks the
 * printable characters and works out from the answers which of them share a key.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "platform/pc_keys.h"

namespace {

using platform::CharacterStroke;
using platform::PcKey;
using platform::Shifts;
using platform::StrokeOf;

constexpr Shifts kNone{};
constexpr Shifts kShift{.shift = true};
constexpr Shifts kCtrl{.ctrl = true};
constexpr Shifts kAlt{.alt = true};
constexpr Shifts kNum{.num_lock = true};
constexpr Shifts kNumShift{.shift = true, .num_lock = true};

struct Want {
  // An empty Want leaves this unset; an ASCII byte of 0 with a scan code is still a stroke.
  std::optional<std::uint8_t> scan;  // none: the key gives no stroke
  std::uint8_t ascii = 0;
};

void ExpectStroke(const std::optional<platform::Keystroke>& got, const Want& want) {
  // A failed ASSERT leaves only this helper, so the caller's loop goes on to its next case.
  ASSERT_EQ(got.has_value(), want.scan.has_value());
  if (!got) return;
  EXPECT_EQ(got->scan, *want.scan);
  EXPECT_EQ(got->ascii, want.ascii);
}

// A key (a PcKey, or the character of a main block key), its shifts and the stroke wanted.
template <class Key>
struct Case {
  const char* name;
  Key key;
  Shifts shifts;
  Want want;
};

// Shift reverses Num Lock on the keypad digits: either one alone makes keypad 9 type '9', both
// together make it Page Up again. Alt F10 is 71h and Ctrl F10 is 67h, so five keys lower F5 gives
// 6Ch with Alt and would give 62h with Ctrl; the 6Ch wanted shows that Alt wins.
TEST(PcKeys, KeysWithoutACharacterOfTheMainBlock) {
  const Case<PcKey> cases[] = {
      {"Esc", PcKey::kEsc, kNone, {0x01, 0x1B}},
      {"Ctrl Enter", PcKey::kEnter, kCtrl, {0x1C, 0x0D}},
      {"Page Down", PcKey::kPageDown, kNone, {0x51, 0}},
      {"Delete", PcKey::kDelete, kShift, {0x53, 0}},
      {"Shift Tab", PcKey::kTab, kShift, {0x0F, 0}},
      {"keypad /", PcKey::kPadSlash, kNone, {0x35, '/'}},
      {"keypad *", PcKey::kPadStar, kNone, {0x37, '*'}},
      {"keypad 0 with Num Lock", PcKey::kPad0, kNum, {0x52, '0'}},
      {"keypad point with Num Lock", PcKey::kPadPeriod, kNum, {0x53, '.'}},
      {"keypad 3 without Num Lock", PcKey::kPad3, kNone, {0x51, 0}},
      {"keypad 9 with Num Lock and Shift", PcKey::kPad9, kNumShift, {0x49, 0}},
      {"keypad 9 with Shift", PcKey::kPad9, kShift, {0x49, '9'}},
      {"keypad 5 with Num Lock", PcKey::kPad5, kNum, {0x4C, '5'}},
      {"keypad 5 without Num Lock", PcKey::kPad5, kNone, {}},
      {"F10", PcKey::kF10, kNone, {0x44, 0}},
      {"Shift F10", PcKey::kF10, kShift, {0x5D, 0}},
      {"Ctrl F10", PcKey::kF10, kCtrl, {0x67, 0}},
      {"Alt F10", PcKey::kF10, kAlt, {0x71, 0}},
      {"Alt wins over Ctrl on F5", PcKey::kF5, Shifts{.ctrl = true, .alt = true}, {0x6C, 0}},
  };
  for (const Case<PcKey>& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectStroke(StrokeOf(c.key, c.shifts), c.want);
  }
}

TEST(PcKeys, FunctionKeysByNumber) {
  EXPECT_EQ(platform::FunctionKey(1), PcKey::kF1);
  EXPECT_EQ(platform::FunctionKey(10), PcKey::kF10);
  EXPECT_EQ(platform::FunctionKey(0), std::nullopt);
  EXPECT_EQ(platform::FunctionKey(11), std::nullopt);
  EXPECT_EQ(platform::FunctionKey(-1), std::nullopt);
}

// Ctrl with a letter gives its place in the alphabet: 'a' is 01h and 'z' is 1Ah, with the scan
// code unchanged. Alt with a digit has scan codes of its own, 78h for 1 up to 81h for 0, and no
// ASCII byte.
TEST(PcKeys, CharacterKeysWithTheirShifts) {
  const Case<char> cases[] = {
      {"q", 'q', kNone, {0x10, 'q'}},
      {"Shift m", 'm', kShift, {0x32, 'M'}},
      {"Shift =", '=', kShift, {0x0D, '+'}},
      {"Shift backslash", '\\', kShift, {0x2B, '|'}},
      {"Shift `", '`', kShift, {0x29, '~'}},
      {"Caps Lock leaves ; alone", ';', Shifts{.caps_lock = true}, {0x27, ';'}},
      {"Ctrl a", 'a', kCtrl, {0x1E, 0x01}},
      {"Ctrl z", 'z', kCtrl, {0x2C, 0x1A}},
      {"Ctrl 1 gives nothing", '1', kCtrl, {}},
      {"Alt 1", '1', kAlt, {0x78, 0}},
      {"Alt 9", '9', kAlt, {0x80, 0}},
      {"Alt 0", '0', kAlt, {0x81, 0}},
      {"Alt - gives nothing", '-', kAlt, {}},
      {"Alt Space gives nothing", ' ', kAlt, {}},
      {"a character no key types", '\t', kNone, {}},
      {"the NUL character", '\0', kNone, {}},
  };
  for (const Case<char>& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectStroke(CharacterStroke(c.key, c.shifts), c.want);
  }
}

TEST(PcKeys, EveryPrintableCharacterIsTypedByOneKeyOfItsOwn) {
  // A character typed as it stands names its key: Shift on its unshifted
  // partner types it too, and no two keys share a scan code.
  std::map<std::uint8_t, std::string> by_scan;
  for (char c = 0x20; c < 0x7F; ++c) {
    SCOPED_TRACE(std::string(1, c));
    const auto typed = CharacterStroke(c, kNone);
    ASSERT_TRUE(typed.has_value());
    EXPECT_EQ(typed->ascii, static_cast<std::uint8_t>(c));
    // Characters are added in rising ASCII order, so a string here reads "!1" or "Aa", whichever
    // of the two needs Shift.
    by_scan[typed->scan] += c;
  }
  for (const auto& [scan, chars] : by_scan) {
    SCOPED_TRACE(chars);
    // Space stands alone; every other key types two characters.
    ASSERT_EQ(chars.size(), chars == " " ? 1U : 2U);
    if (chars.size() == 2) {
      // One of the two is the other with Shift, on the same key.
      const auto first = CharacterStroke(chars[0], kShift);
      const auto second = CharacterStroke(chars[1], kShift);
      ASSERT_TRUE(first && second);
      EXPECT_EQ(first->scan, scan);
      // Either of the two may be the unshifted one: in "!1" it is the second, in "-_" the first.
      // Hence both directions are tried.
      EXPECT_TRUE(first->ascii == static_cast<std::uint8_t>(chars[1]) ||
                  second->ascii == static_cast<std::uint8_t>(chars[0]));
    }
  }
}

}  // namespace
