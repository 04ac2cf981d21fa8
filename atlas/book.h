// The lesson book: a PDF with a title page per chapter, then each screen
// large with the text of its records set beneath it as real text.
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

}  // namespace atlas
