// The glyph source of a bitmap font: each glyph a line "glyph XX name" (XX
// its code in hex) followed by eight rows of eight pixels, '#' set and '.'
// clear, the leftmost first. Lines starting with ';' and blank lines between
// glyphs are passed over; codes not drawn are blank.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tools {

struct FontSourceError {
  int line = 0;  // 1-based line of the source
  std::string message;
};

struct CompiledFont {
  std::vector<std::uint8_t> bytes;  // the font file: kind word 16, 256 glyphs
  std::optional<FontSourceError> error;
};

CompiledFont CompileBitmapFont(std::string_view source);

}  // namespace tools
