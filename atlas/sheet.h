// A contact sheet: every screen of a chapter in order, its label under it.
#pragma once

#include <string>

#include "atlas/pages.h"

namespace atlas {

// Throws std::runtime_error naming the file when it cannot be written.
void WriteSheet(const ChapterPages& chapter, const std::string& path);

}  // namespace atlas
