// The pages of the atlas: each screen taken, with the text records it shows.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "atlas/walker.h"

namespace atlas {

struct TextLine {
  std::string text;      // UTF-8 in reading order; empty for an empty line
  bool heading = false;  // set in the middle of its line
};

struct Page {
  Shot shot;
  std::string label;                  // under the screen in a sheet: "01-04", "title", ...
  int lesson = 0;                     // 0 for the chapter's title and menu
  int screen = 0;                     // 1, 2, ... in its lesson
  std::vector<TextLine> lines{};      // its records, an empty line between groups
  std::vector<std::string> words{};   // captions written on it, UTF-8 in reading order
  std::vector<std::string> labels{};  // of the pictures it shows
  std::vector<Shot> moments{};        // of its animation, in their order
  bool picture = true;                // false when the screen shows only text
};

struct ChapterPages {
  std::string folder;  // "01"
  std::string title;   // UTF-8, reading order
  std::vector<Page> pages{};
  std::map<int, std::string> lessons{};  // lesson number -> its name in the chapter menu
};

}  // namespace atlas
