// The book's cover: its title, subtitle and what the book is, one under the
// other as Pango sets them.
#pragma once

#include <cairo.h>

#include <vector>

namespace atlas {

struct TextBox {
  double x, y, w, h;
};

// A4 in points, and the margin every page keeps.
inline constexpr double kPageW = 595.28;
inline constexpr double kPageH = 841.89;
inline constexpr double kMargin = 50;

// Sets the cover on `cr` (drawing it when `draw`) and gives the box each of
// its texts took, in the order set.
std::vector<TextBox> SetCover(cairo_t* cr, int chapters, int screens, bool draw);

}  // namespace atlas
