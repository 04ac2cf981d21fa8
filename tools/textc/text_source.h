// Lesson text sources: blocks of screen lines under numbering markers.
//
//   # a comment
//   @lesson 1-3        lines for lesson numbers 1 to 3 (records 1000 to 1002)
//   @record 1701-1708  lines for records 1701 to 1708 as stored
//   @record 1950       an open block: as many records as it has lines
//   text               one screen line in reading order, right-aligned
//   ^text              a centred line (a heading)
//   ^|text             a heading placed by hand, kept as written
//   |text              a line kept as written (tables)
//   ~                  an empty line
//
// Blank lines and comments separate; they fill no record. A heading opens its
// block or stands under an empty line.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "formats/records.h"
#include "tools/textc/display_line.h"

namespace tools::textc {

// Record number of lesson number n.
inline constexpr int kLessonRecordOffset = formats::kLessonRecordOffset;

struct SourceLine {
  int line = 0;  // 1-based line number in its file
  std::string text;
  Layout layout = Layout::kRight;
  bool empty = false;
  bool heading = false;
};

struct Block {
  std::string file;
  int line = 0;
  int first_record = 0;
  bool lesson_numbered = false;    // the marker gave lesson numbers
  std::optional<int> last_record;  // as claimed by the marker
  std::vector<SourceLine> lines;
};

struct Diagnostics {
  std::vector<std::string> errors;
  std::vector<std::string> notes;
};

std::vector<Block> ParseSource(std::string_view text, const std::string& file, Diagnostics& diag);

}  // namespace tools::textc
