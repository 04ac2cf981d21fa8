// A screen's record lines as the paragraphs they were broken from.
#pragma once

#include <string>
#include <vector>

#include "atlas/pages.h"

namespace atlas {

struct Paragraph {
  std::string text;
  bool heading = false;
};

// Joins the lines the screen broke, ends a paragraph at an empty line, and
// gives each heading a paragraph of its own.
std::vector<Paragraph> Paragraphs(const std::vector<TextLine>& lines);

}  // namespace atlas
