#include "atlas/reading_order.h"

#include <vector>

namespace atlas {
namespace {

bool Hebrew(unsigned char c) { return c >= 0x80 && c <= 0x9A; }
bool Digit(unsigned char c) { return c >= '0' && c <= '9'; }
bool Latin(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
// Separators that stay inside a number: 1.5, 10:30, 1/2, 3-4, 40%.
bool NumberJoiner(unsigned char c) { return c == '.' || c == ',' || c == ':' || c == '/' || c == '-' || c == '+'; }

char Mirrored(char c) {
  switch (c) {
    case '(':
      return ')';
    case ')':
      return '(';
    case '<':
      return '>';
    case '>':
      return '<';
    case '[':
      return ']';
    case ']':
      return '[';
    default:
      return c;
  }
}

void AppendUtf8(std::string& out, unsigned char c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
    return;
  }
  if (!Hebrew(c)) {
    out.push_back('?');
    return;
  }
  const char32_t cp = 0x05D0 + (c - 0x80);
  out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
  out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
}

// The end of the left-to-right run that starts at `i` of `s` (in drawing
// order), or `i` when none starts there.
std::size_t RunEnd(const std::string& s, std::size_t i) {
  const auto at = [&s](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  if (Latin(at(i))) {
    // Latin words take the blanks and signs between them, and the numbers that follow.
    std::size_t end = i + 1, k = i + 1;
    while (k < s.size() && !Hebrew(at(k))) {
      ++k;
      if (Latin(at(k - 1)) || Digit(at(k - 1))) end = k;
    }
    return end;
  }
  if (Digit(at(i))) {
    std::size_t k = i;
    while (k < s.size()) {
      if (Digit(at(k)) || (at(k) == '%')) {
        ++k;
      } else if (NumberJoiner(at(k)) && k + 1 < s.size() && Digit(at(k + 1)) && k > i && Digit(at(k - 1))) {
        ++k;
      } else {
        break;
      }
    }
    return k;
  }
  if (at(i) == '%' && i + 1 < s.size() && Digit(at(i + 1))) return RunEnd(s, i + 1);
  return i;
}

}  // namespace

std::string ReadingOrder(std::string_view display) {
  const std::size_t first = display.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const std::size_t last = display.find_last_not_of(' ');
  const std::string drawn(display.substr(first, last - first + 1));
  // The line is read from its right end: its pieces in reverse, each run that
  // is written left to right (numbers, Latin words) kept as it stands.
  std::vector<std::string> pieces;
  for (std::size_t i = 0; i < drawn.size();) {
    const std::size_t end = RunEnd(drawn, i);
    if (end > i) {
      pieces.push_back(drawn.substr(i, end - i));
      i = end;
    } else {
      pieces.emplace_back(1, Mirrored(drawn[i]));
      ++i;
    }
  }
  std::string out;
  for (auto it = pieces.rbegin(); it != pieces.rend(); ++it) {
    for (const char c : *it) AppendUtf8(out, static_cast<unsigned char>(c));
  }
  return out;
}

}  // namespace atlas
