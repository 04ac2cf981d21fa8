// Draws stored text lines with the stroke glyph table, as the lesson pages do.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tools::textpreview {

// Draws the line (code page 862, display order) with its first cell at (x, y)
// in the current drawing colour. Positions the table cannot stroke (Latin
// capitals, which the program writes with its menu font) are framed in
// mark_colour; unknown characters leave their gap. Returns the number of
// framed characters.
int DrawStrokeLine(int x, int y, std::string_view line, std::uint8_t mark_colour);

// Record n of a text-record file image, cut to 25 characters.
std::string RecordText(const std::vector<std::uint8_t>& file, int n);

}  // namespace tools::textpreview
