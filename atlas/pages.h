// The pages of the atlas: each screen taken, with the text records it shows.
#pragma once

#include <string>
#include <vector>

#include "atlas/walker.h"

namespace atlas {

struct Page {
  Shot shot;
  std::string label;               // under the screen: "01-04", "title", ...
  std::vector<std::string> lines;  // its records, UTF-8 in reading order
};

struct ChapterPages {
  std::string folder;  // "01"
  std::string title;   // UTF-8, reading order
  std::vector<Page> pages;
};

}  // namespace atlas
