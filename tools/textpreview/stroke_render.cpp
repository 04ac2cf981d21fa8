/*
 * Turns stored text records into pixels. RecordText cuts one line out of the file image, and
 * DrawStrokeLine draws such a line cell by cell through the screen functions, using their current
 * colour.
 */
#include "tools/textpreview/stroke_render.h"

#include <algorithm>
#include <stdexcept>

#include "formats/stroke_glyphs.h"
#include "screen/vga_draw.h"

namespace tools::textpreview {

int DrawStrokeLine(int x, int y, std::string_view line, std::uint8_t mark_colour) {
  const std::uint8_t colour = screen::Graph.Color;
  int framed = 0;
  for (const char ch : line) {
    // The cast keeps codes from 128 up positive where char is signed.
    const int p = formats::StrokePosition(static_cast<std::uint8_t>(ch));
    if (p >= formats::kStrokeFirstFontChar) {
      screen::SetColor(mark_colour);
      screen::Rectangle(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), static_cast<std::int16_t>(x + 5),
                        static_cast<std::int16_t>(y + 7));
      // Line draws in the current colour, so the mark colour must not stay set for the next
      // character.
      screen::SetColor(colour);
      ++framed;
    } else if (p > 0) {
      const formats::StrokeGlyph& g = formats::kStrokeGlyphs[static_cast<std::size_t>(p)];
      for (std::size_t i = 0; i < g.count; ++i) {
        const formats::Stroke& s = g.strokes[i];
        if (s.dot)
          screen::PutPixel(static_cast<std::int16_t>(x + s.x1), static_cast<std::int16_t>(y + s.y1), colour);
        else
          screen::Line(static_cast<std::int16_t>(x + s.x1), static_cast<std::int16_t>(y + s.y1),
                       static_cast<std::int16_t>(x + s.x2), static_cast<std::int16_t>(y + s.y2));
      }
    }
    // Moves on for every character, drawn or not, which keeps the columns aligned.
    x += formats::kStrokeCellWidth;
  }
  return framed;
}

std::string RecordText(const std::vector<std::uint8_t>& file, int n) {
  // A record is 26 bytes: a length byte and room for 25 characters. Record 2 starts at 52 and
  // needs a file of at least 78 bytes, so a partial record at the end is refused. For a negative n
  // this value is meaningless, but the check of n comes first and throws.
  const std::size_t at = static_cast<std::size_t>(n) * 26;
  if (n < 0 || at + 26 > file.size())
    throw std::runtime_error("record " + std::to_string(n) + " is beyond the end of the file");
  const std::size_t len = std::min<std::size_t>(file[at], 25);
  return std::string(file.begin() + static_cast<std::ptrdiff_t>(at + 1),
                     file.begin() + static_cast<std::ptrdiff_t>(at + 1 + len));
}

}  // namespace tools::textpreview
