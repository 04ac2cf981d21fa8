// The nine chapters of the learning menu.
#pragma once

#include <array>
#include <set>
#include <string>
#include <vector>

#include "app/lessons/vocabulary.h"

namespace app::chapters {

struct Entry {
  char key;                             // in the learning menu
  const char* name;                     // for tools and messages
  const char* title;                    // UTF-8, in reading order
  const lessons::Chapter* (*script)();  // nullptr while the chapter is not written
};

// In the order of the learning menu, '1' to '9'.
const std::array<Entry, 9>& All();

// The chapter of a body system ('1' to '9'), or nullptr while it is not written.
const lessons::Chapter* ChapterScript(char key);

// Every stored record that the written chapters and the general explanation read.
std::set<int> RecordsRead();

// A run of stored records that one step of a script reads, and that step.
struct RangeRead {
  int first, last;
  std::string step;  // e.g. "chapter 1 lesson 2 screen 3 step 4"
};

// The record ranges of every written chapter's steps, in script order.
std::vector<RangeRead> RangesRead();

}  // namespace app::chapters
