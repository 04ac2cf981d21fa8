/*
 * Sets the cover's texts down one column, each centred between the margins, and records the box
 * each one takes. The positions come from measuring, so the boxes are the same whether or not the
 * texts are drawn.
 */
#include "atlas/cover.h"

#include <string>

#include "atlas/cairo_screen.h"

namespace atlas {

std::vector<TextBox> SetCover(cairo_t* cr, int chapters, int screens, bool draw) {
  struct Block {
    std::string text;
    const char* font;
    double gap_after;
  };
  const Block blocks[] = {
      {"אנטומיה", "David CLM Bold 54", 12},
      {"ספר השיעורים", "David CLM Bold 30", 40},
      {"גוף האדם ומערכותיו: השלד, השרירים, העצבים, החושים, הדם, העיכול, הנשימה, השתן, ההורמונים", "David CLM 16", 60},
      {"כל מסכי השיעורים של " + std::to_string(chapters) + " פרקים, " + std::to_string(screens) +
           " מסכים, פרק אחר פרק ושיעור אחר שיעור, עם הטקסט שעל כל מסך.\n"
           "דפי התרגול לחידון התמונות ומפתח התשובות שלהם בקובץ נפרד (quiz.pdf)",
       "David CLM 13", 0},
  };
  std::vector<TextBox> boxes;
  const double w = kPageW - 2 * kMargin;
  double y = kPageH / 4;
  for (const Block& b : blocks) {
    const TextExtent e = MeasureText(cr, b.text, b.font, w, Align::kCentre);
    if (draw) SetText(cr, b.text, b.font, kMargin, y, w, Align::kCentre);
    boxes.push_back({kMargin + e.x, y + e.y, e.w, e.h});
    // The next text starts below this one's logical box and its gap, so a text that wraps to more
    // lines pushes the rest down.
    y += e.y + e.h + b.gap_after;
  }
  return boxes;
}

}  // namespace atlas
