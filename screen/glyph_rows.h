// Glyph rows drawn as text: '#' a set pixel, '.' a clear one, the leftmost
// pixel first. A row becomes one byte with the leftmost pixel in bit 0.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace screen {

inline constexpr int kGlyphWidth = 8;
inline constexpr int kGlyphRows = 8;
inline constexpr char kSetPixel = '#';
inline constexpr char kClearPixel = '.';

// The byte of one drawn row, or nothing when the row is not exactly eight
// characters of '#' and '.'.
constexpr std::optional<std::uint8_t> GlyphRowByte(std::string_view row) {
  if (row.size() != kGlyphWidth) return std::nullopt;
  unsigned bits = 0;
  for (int b = 0; b < kGlyphWidth; ++b) {
    const char c = row[static_cast<std::size_t>(b)];
    if (c == kSetPixel) {
      bits |= 1u << b;
    } else if (c != kClearPixel) {
      return std::nullopt;
    }
  }
  return static_cast<std::uint8_t>(bits);
}

}  // namespace screen
