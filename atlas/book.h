// The lesson book: a cover, the contents (also as the PDF's outline, with
// links to the pages), then each chapter lesson by lesson, its screens sharp
// with their text set beside them as real text; screens of text alone are set
// as text. Several screens share a page where they fit.
#pragma once

#include <string>
#include <vector>

#include "atlas/pages.h"

namespace atlas {

// Held while books are set: gives the font caches back at its end.
struct FontCaches {
  FontCaches() = default;
  FontCaches(const FontCaches&) = delete;
  FontCaches& operator=(const FontCaches&) = delete;
  ~FontCaches();
};

// Throws std::runtime_error naming the file when it cannot be written.
void WriteBook(const std::vector<ChapterPages>& chapters, const std::string& path);

// What a screen is called in the book: "שיעור 2, מסך 3", or the chapter's title
// or menu, or the general explanation.
std::string ScreenCaption(const Page& p);

}  // namespace atlas
