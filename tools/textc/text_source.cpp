/*
 * Parses a text source in one pass, line by line. A marker opens a block and the lines after it
 * join the block opened last, so their order in the source decides where they belong. Errors go
 * into the diagnostics and parsing carries on, so one run can report several. A marker's range is
 * stored as claimed and is not compared with the number of lines here.
 */
#include "tools/textc/text_source.h"

#include <charconv>

namespace tools::textc {

namespace {

std::string_view TrimRight(std::string_view s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

std::string_view TrimLeft(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  return s;
}

// The whole of s must be one number: empty text, a stray blank or a value too large for int gives
// nullopt, so "1 - 3" is refused.
std::optional<int> ParseNumber(std::string_view s) {
  int v = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size() || v < 0) return std::nullopt;
  return v;
}

std::string Where(const std::string& file, int line) { return file + ":" + std::to_string(line) + ": "; }

// "@lesson 1-3" or "@record 1950"; false when the marker is malformed.
bool ParseMarker(std::string_view body, Block& b) {
  int offset = 0;
  if (body.starts_with("lesson")) {
    body.remove_prefix(6);
    offset = kLessonRecordOffset;
  } else if (body.starts_with("record")) {
    body.remove_prefix(6);
  } else {
    return false;
  }
  if (body.empty() || (body.front() != ' ' && body.front() != '\t')) return false;
  body = TrimLeft(body);
  // Without a dash, substr takes the whole body and last_record stays unset. "lesson 1-3" gives
  // records 1000 and 1002.
  const auto dash = body.find('-');
  const auto first = ParseNumber(body.substr(0, dash));
  if (!first) return false;
  if (offset != 0 && *first == 0) return false;  // lesson numbers start at 1
  b.first_record = *first + offset;
  b.lesson_numbered = offset != 0;
  if (dash != std::string_view::npos) {
    const auto last = ParseNumber(body.substr(dash + 1));
    if (!last || *last < *first) return false;
    b.last_record = *last + offset;
  }
  return true;
}

}  // namespace

std::vector<Block> ParseSource(std::string_view text, const std::string& file, Diagnostics& diag) {
  std::vector<Block> blocks;
  int number = 0;
  while (!text.empty()) {
    const auto nl = text.find('\n');
    std::string_view raw = text.substr(0, nl);
    text = nl == std::string_view::npos ? std::string_view{} : text.substr(nl + 1);
    ++number;
    // raw keeps its trailing blanks for the hand-placed layouts, while line is trimmed for the
    // tests below. Both begin at the same character.
    if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
    const std::string_view line = TrimRight(raw);
    if (line.empty() || line.front() == '#') continue;
    if (line.front() == '@') {
      Block b;
      b.file = file;
      b.line = number;
      // A range such as "5-3" fails after first_record is already set, hence the reset to -1. The
      // block is still pushed, or its lines would join the block before it.
      if (!ParseMarker(TrimRight(line.substr(1)), b)) {
        diag.errors.push_back(Where(file, number) + "bad marker \"" + std::string(line) + "\"");
        // Lines up to the next good marker are dropped with it.
        b.first_record = -1;
      }
      blocks.push_back(std::move(b));
      continue;
    }
    if (blocks.empty()) {
      diag.errors.push_back(Where(file, number) + "text before the first marker");
      continue;
    }
    SourceLine s;
    s.line = number;
    switch (line.front()) {
      case '^':
        s.heading = true;
        if (line.starts_with("^|")) {
          s.layout = Layout::kKeep;
          s.text = std::string(raw.substr(2));
        } else {
          s.layout = Layout::kCentre;
          s.text = std::string(TrimLeft(line.substr(1)));
        }
        break;
      case '|':
        s.layout = Layout::kKeep;
        s.text = std::string(raw.substr(1));  // blanks are part of the layout
        break;
      case '~':
        if (line.size() != 1) {
          diag.errors.push_back(Where(file, number) + "'~' stands alone on an empty line");
          continue;
        }
        s.empty = true;
        break;
      default:
        s.text = std::string(TrimLeft(line));
    }
    // Only a '~' line counts as empty here, since blank source lines were skipped above.
    const auto& above = blocks.back().lines;
    if (s.heading && !above.empty() && !above.back().empty)
      diag.errors.push_back(Where(file, number) + "a heading needs an empty line above it");
    blocks.back().lines.push_back(std::move(s));
  }
  std::erase_if(blocks, [](const Block& b) { return b.first_record < 0; });
  return blocks;
}

}  // namespace tools::textc
