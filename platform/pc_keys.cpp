/*
 * Turns a key and the shifts held with it into a keystroke, a scan code paired with a character
 * byte, by looking it up in constant tables. StrokeOf handles the keys listed in PcKey and uses
 * the enum's numeric order as a table index, so the enum and the tables must change together.
 * CharacterStroke handles the main block and finds a key by its place in a row string. Nothing is
 * remembered between calls.
 */
#include "platform/pc_keys.h"

#include <array>
#include <cstring>

namespace platform {
namespace {

// The same index in both strings is the same physical key, so the two must be equally long, and
// scan codes must run on without a gap from first_scan.
struct Row {
  const char* plain;
  const char* shifted;
  std::uint8_t first_scan;
};
// The main block, row by row, as a US layout types it.
constexpr std::array kRows{
    Row{"1234567890-=", "!@#$%^&*()_+", formats::kScanOne},
    Row{"qwertyuiop[]", "QWERTYUIOP{}", formats::kScanQ},
    Row{"asdfghjkl;'`", "ASDFGHJKL:\"~", formats::kScanA},
    Row{"\\zxcvbnm,./", "|ZXCVBNM<>?", formats::kScanBackslash},
};

// The column within the row is added to the row's first scan code: 'e' and 'E' both stand at index
// 2 of their strings, giving kScanQ + 2. Zero means that no key types the character.
std::uint8_t ScanOf(char c) {
  if (c == ' ') return formats::kScanSpace;
  for (const Row& r : kRows) {
    for (const char* chars : {r.plain, r.shifted}) {
      // strchr also finds the terminating zero, so a zero `c` has to be refused separately.
      if (const char* p = std::strchr(chars, c); p && c) return static_cast<std::uint8_t>(r.first_scan + (p - chars));
    }
  }
  return 0;
}

char Shifted(char c) {
  for (const Row& r : kRows) {
    if (const char* p = std::strchr(r.plain, c); p && c) return r.shifted[p - r.plain];
  }
  // Characters outside the unshifted strings, such as a space, stay as they are.
  return c;
}

struct Fixed {
  std::uint8_t scan;
  std::uint8_t ascii;
};
// Keys that give the same stroke whatever the shifts, in PcKey's order up to
// the keypad's digits.
constexpr std::array kFixed{
    Fixed{formats::kScanEsc, 0x1B},     Fixed{formats::kScanEnter, 0x0D},  Fixed{formats::kScanBackspace, 0x08},
    Fixed{formats::kScanTab, 0x09},     Fixed{formats::kScanUp, 0},        Fixed{formats::kScanDown, 0},
    Fixed{formats::kScanLeft, 0},       Fixed{formats::kScanRight, 0},     Fixed{formats::kScanHome, 0},
    Fixed{formats::kScanEnd, 0},        Fixed{formats::kScanPageUp, 0},    Fixed{formats::kScanPageDown, 0},
    Fixed{formats::kScanInsert, 0},     Fixed{formats::kScanDelete, 0},    Fixed{formats::kScanPadPlus, '+'},
    Fixed{formats::kScanPadMinus, '-'}, Fixed{formats::kScanPadStar, '*'}, Fixed{formats::kScanPadSlash, '/'},
};
// This checks the number of rows only; their order has to be kept by hand.
static_assert(kFixed.size() == static_cast<std::size_t>(PcKey::kPad0));

// The keypad's digit keys and its point: the movement key's scan code each
// shares, and the character it types with Num Lock.
struct Pad {
  std::uint8_t scan;
  char digit;
};
constexpr std::array kPad{
    Pad{formats::kScanInsert, '0'},   Pad{formats::kScanEnd, '1'},    Pad{formats::kScanDown, '2'},
    Pad{formats::kScanPageDown, '3'}, Pad{formats::kScanLeft, '4'},   Pad{formats::kScanPad5, '5'},
    Pad{formats::kScanRight, '6'},    Pad{formats::kScanHome, '7'},   Pad{formats::kScanUp, '8'},
    Pad{formats::kScanPageUp, '9'},   Pad{formats::kScanDelete, '.'},
};
static_assert(kPad.size() == static_cast<std::size_t>(PcKey::kF1) - static_cast<std::size_t>(PcKey::kPad0));

Keystroke Stroke(std::uint8_t scan, char ascii = 0) { return {scan, static_cast<std::uint8_t>(ascii)}; }

}  // namespace

std::optional<PcKey> FunctionKey(int n) {
  if (n < 1 || n > 10) return std::nullopt;
  // Relies on kF1 to kF10 being consecutive: 10 gives kF1 + 9, which is kF10.
  return static_cast<PcKey>(static_cast<int>(PcKey::kF1) + n - 1);
}

std::optional<Keystroke> StrokeOf(PcKey key, const Shifts& s) {
  const auto k = static_cast<std::size_t>(key);
  // Must come before the table lookup, which would give Tab its character 9 even with Shift held.
  if (key == PcKey::kTab && s.shift) return Stroke(formats::kScanTab);
  if (key < PcKey::kPad0) return Keystroke{kFixed[k].scan, kFixed[k].ascii};
  if (key < PcKey::kF1) {
    const Pad& p = kPad[k - static_cast<std::size_t>(PcKey::kPad0)];
    // Num Lock gives digits; Shift turns them back into the movement keys.
    if (s.num_lock != s.shift) return Stroke(p.scan, p.digit);
    if (key == PcKey::kPad5) return std::nullopt;
    return Stroke(p.scan);
  }
  // Function keys count from zero within four runs of scan codes, so F3 with Alt is kScanAltF1 +
  // 2. When several shifts are held, Alt wins over Ctrl and Ctrl over Shift.
  const auto i = static_cast<std::uint8_t>(k - static_cast<std::size_t>(PcKey::kF1));
  if (s.alt) return Stroke(static_cast<std::uint8_t>(formats::kScanAltF1 + i));
  if (s.ctrl) return Stroke(static_cast<std::uint8_t>(formats::kScanCtrlF1 + i));
  if (s.shift) return Stroke(static_cast<std::uint8_t>(formats::kScanShiftF1 + i));
  return Stroke(static_cast<std::uint8_t>(formats::kScanF1 + i));
}

std::optional<Keystroke> CharacterStroke(char c, const Shifts& s) {
  const std::uint8_t scan = ScanOf(c);
  if (!scan) return std::nullopt;
  const bool letter = c >= 'a' && c <= 'z';
  if (s.alt) {
    if (letter) return Stroke(scan);
    if (c >= '1' && c <= '9') return Stroke(static_cast<std::uint8_t>(formats::kScanAlt1 + (c - '1')));
    // Zero sits after 9 on the keyboard but before 1 in ASCII, so the subtraction above cannot
    // cover it.
    if (c == '0') return Stroke(formats::kScanAlt0);
    return std::nullopt;
  }
  if (s.ctrl) {
    // Letters become codes 1 to 26: 'c' gives 3.
    if (letter) return Stroke(scan, static_cast<char>(c - 'a' + 1));
    return std::nullopt;
  }
  // For letters Shift and Caps Lock cancel out, so 'a' with both stays 'a'. Other keys ignore Caps
  // Lock.
  return Stroke(scan, (letter ? s.shift != s.caps_lock : s.shift) ? Shifted(c) : c);
}

}  // namespace platform
