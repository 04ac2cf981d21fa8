// The font slots, font registration and loading, and the text style.
#include <algorithm>
#include <array>

#include "platform/damaged_files.h"
#include "platform/power_on.h"
#include "screen/builtin_font.h"
#include "screen/font_bytes.h"
#include "screen/fonts.h"
#include "screen/guard.h"
#include "screen/vga_draw.h"

namespace screen {

namespace {

using detail::FontByte;
using detail::FontWord;

using Slots = std::array<FontData, kFontSlotCount>;

// Slot 1 holds the built-in font from the start.
Slots InitialSlots() {
  Slots s{};
  s[0] = BuiltinFont();
  return s;
}

// Slot n is FontSlots[n - 1].
Slots FontSlots = InitialSlots();

FontData BuiltinGlyphs() { return FontData(BuiltinFont()).subspan(2); }

// A bitmap font's glyph table: its data after the kind word.
FontData GlyphTable(FontData font) { return font.subspan(std::min<std::size_t>(2, font.size())); }

inline constexpr std::size_t kBitmapFontBytes = 2 + 256 * 8;
inline constexpr std::size_t kStrokeHeaderBytes = 8 + 256 * 3;

// What keeps a registered font from drawing every character as its file
// meant; empty when nothing does. Bytes past the end would read as 0.
const char* FontFault(FontData font) {
  if (FontWord(font, 0) == kBitmapFontKind) return font.size() < kBitmapFontBytes ? "is cut short" : nullptr;
  if (font.size() < kStrokeHeaderBytes) return "is cut short";
  if (FontByte(font, 4) == 0 || FontByte(font, 6) == 0) return "has a design unit of 0";
  for (std::size_t ch = 0; ch < 256; ++ch) {
    std::size_t at = FontWord(font, 9 + 3 * ch);
    if (at == 0) continue;
    // The stroke list ends at a pair with both top bits clear.
    while (at + 1 < font.size() && ((font[at] | font[at + 1]) & 0x80) != 0) at += 2;
    if (at + 1 >= font.size()) return "is cut short";
  }
  return nullptr;
}

}  // namespace

TextState Text{.CurFontData = BuiltinGlyphs()};

namespace {
const platform::PowerOnValues kPowerOn(1, "screen/font_slots", FontSlots, Text);
}  // namespace

FontData FontSlot(std::uint16_t number) {
  if (number < 1 || number > kFontSlotCount) return {};
  return FontSlots[number - 1u];
}

std::uint16_t RegisterFont(FontData font) {
  if (font.data() == nullptr) {
    Graph.GraphError = grInvalidFont;
    return 0;
  }
  Graph.GraphError = grOk;
  const std::uint16_t kind = FontWord(font, 0);
  if (kind != kStrokeFontKind && kind != kBitmapFontKind) {
    Graph.GraphError = grInvalidFont;
    return 0;
  }
  for (std::uint16_t n = 1; n <= kFontSlotCount; ++n) {
    if (FontSlots[n - 1u].data() == nullptr) {
      FontSlots[n - 1u] = font;
      return n;
    }
  }
  Graph.GraphError = grNoFontSlot;
  return 0;
}

std::uint16_t LoadFont(const std::string& name) {
  std::uint16_t size = 0;
  const std::uint8_t* data = LoadWholeFile(name, size);
  if (!data) return RegisterFont(FontData());
  // A failed registration leaves the block on the heap.
  const FontData font(data, size);
  const std::uint16_t slot = RegisterFont(font);
  if (Graph.GraphError == grInvalidFont) {
    platform::ReportDamagedFile(name, "is not a font");
  } else if (const char* fault = slot ? FontFault(font) : nullptr) {
    platform::ReportDamagedFile(name, fault);
  }
  return slot;
}

void SetTextStyle(std::uint16_t font, std::uint16_t direction, std::uint16_t char_size) {
  Graph.GraphError = grOk;
  if (direction > 2) {
    Graph.GraphError = grInvalidDirection;
    return;
  }
  const FontData data = FontSlot(font);
  if (data.data() == nullptr) {
    Graph.GraphError = grFontNotFound;
    return;
  }
  const std::uint16_t kind = FontWord(data, 0);
  if (kind == kStrokeFontKind) {
    const std::uint8_t x_base = FontByte(data, 4);
    const std::uint8_t y_base = FontByte(data, 6);
    // A design unit of 0 would divide by zero in every coordinate.
    if (x_base == 0 || y_base == 0) {
      Graph.GraphError = grFontNotFound;
      return;
    }
    Text.CurFontData = data;
    Text.StrokeXBase = x_base;
    Text.StrokeYBase = y_base;
    Text.StrokeXScale = static_cast<std::uint16_t>(x_base * char_size);
    Text.StrokeYScale = static_cast<std::uint16_t>(y_base * char_size);
    Text.FontIsStroke = true;
  } else if (kind == kBitmapFontKind) {
    Text.CurFontData = GlyphTable(data);
    Text.FontIsStroke = false;
  } else {
    Graph.GraphError = grFontNotFound;
    return;
  }
  Text.TextDirection = direction;
  Text.CharSize = char_size;
}

void SetTextJustify(std::uint16_t horiz, std::uint16_t vert) {
  if (horiz > 2 || vert > 2) {
    Graph.GraphError = grInvalidJustify;
    return;
  }
  Graph.GraphError = grOk;
  Text.HorizJustify = horiz;
  Text.VertJustify = vert;
}

}  // namespace screen
