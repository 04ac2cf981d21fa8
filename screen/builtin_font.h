// The built-in 8 x 8 bitmap font in code page 437 shapes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace screen {

// A bitmap font: the kind word 16, then 8 bytes for each of the 256 codes.
inline constexpr std::size_t kBitmapFontBytes = 2 + 256 * 8;

// The font's data, kind word first, as it is registered in slot 1.
std::span<const std::uint8_t, kBitmapFontBytes> BuiltinFont();

}  // namespace screen
