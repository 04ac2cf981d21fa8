// Fonts and text output: the 25 font slots, bitmap and stroke fonts, the text
// style and justification, and text drawn through the drawing state.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace screen {

inline constexpr std::uint16_t kBitmapFontKind = 16;
inline constexpr std::uint16_t kStrokeFontKind = 32;
inline constexpr std::uint16_t kFontSlotCount = 25;

// A font's data where it was loaded; bytes past its end read as 0.
using FontData = std::span<const std::uint8_t>;

enum : std::uint16_t { HorizDir = 0, VertDir = 1 };
enum : std::uint16_t { LeftText = 0, CenterText = 1, RightText = 2 };
enum : std::uint16_t { BottomText = 0, TopText = 2 };

// The text part of the drawing state.
struct TextState {
  // The selected font: for a bitmap font its glyph table, for a stroke font
  // the start of its data.
  FontData CurFontData;
  bool FontIsStroke = false;
  std::uint16_t CharSize = 1;
  std::uint16_t TextDirection = HorizDir;
  std::uint16_t HorizJustify = LeftText;
  std::uint16_t VertJustify = TopText;
  std::uint16_t StrokeXBase = 1;
  std::uint16_t StrokeYBase = 1;
  std::uint16_t StrokeXScale = 1;
  std::uint16_t StrokeYScale = 1;
};

// At power-on slot 1 holds the built-in font, the others nothing, and the
// built-in font is selected at size 1, horizontal, justified left and top.
extern TextState Text;

// The data in slot `number` (1 to 25); empty for an empty slot or another number.
FontData FontSlot(std::uint16_t number);

// The slot number given to the font, or 0 (GraphError 9 or 10).
std::uint16_t RegisterFont(FontData font);
// Reads the whole file and registers it; the slot number or 0.
std::uint16_t LoadFont(const std::string& name);

void SetTextStyle(std::uint16_t font, std::uint16_t direction, std::uint16_t char_size);
void SetTextJustify(std::uint16_t horiz, std::uint16_t vert);

// Draws `s` (code page bytes) at the current position and moves it.
void OutText(std::string_view s);
// Draws `s` at (x, y); the current position stays.
void OutTextXY(std::int16_t x, std::int16_t y, std::string_view s);
// Extent of `s` along the writing direction.
std::uint16_t TextWidth(std::string_view s);
// Extent of `s` across the writing direction.
std::uint16_t TextHeight(std::string_view s);

}  // namespace screen
