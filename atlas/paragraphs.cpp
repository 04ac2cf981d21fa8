#include "atlas/paragraphs.h"

namespace atlas {

namespace {
// "1. ..." starts an item of a list, which is a paragraph of its own.
bool StartsItem(const std::string& s) {
  std::size_t i = 0;
  while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
  return i > 0 && i + 1 < s.size() && s[i] == '.' && s[i + 1] == ' ';
}
}  // namespace

std::vector<Paragraph> Paragraphs(const std::vector<TextLine>& lines) {
  std::vector<Paragraph> out;
  bool open = false;  // the last paragraph takes the next line
  for (const TextLine& l : lines) {
    if (l.text.empty()) {
      open = false;
      continue;
    }
    if (l.heading) {
      out.push_back({l.text, true});
      open = false;
      continue;
    }
    if (open && !StartsItem(l.text)) {
      out.back().text += ' ';
      out.back().text += l.text;
    } else {
      out.push_back({l.text, false});
      open = true;
    }
  }
  return out;
}

}  // namespace atlas
