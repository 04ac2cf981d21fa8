// Reading a font's data: bytes past its end read as 0.
#pragma once

#include <cstddef>
#include <cstdint>

#include "screen/fonts.h"

namespace screen::detail {

inline std::uint8_t FontByte(FontData f, std::size_t at) { return at < f.size() ? f[at] : 0; }

inline std::uint16_t FontWord(FontData f, std::size_t at) {
  return static_cast<std::uint16_t>(FontByte(f, at) | FontByte(f, at + 1) << 8);
}

}  // namespace screen::detail
