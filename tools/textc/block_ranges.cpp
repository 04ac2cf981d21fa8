/*
 * Checks script ranges against source blocks by finding the block that holds a range's first
 * record, then requiring both ends to match.
 */
#include "tools/textc/block_ranges.h"

namespace tools::textc {

namespace {

// Inclusive: a block of 3 lines starting at record 10 ends at 12. An empty block ends before it
// starts, so it can hold no record.
int LastRecord(const Block& b) { return b.first_record + static_cast<int>(b.lines.size()) - 1; }

std::string Span(int first, int last) {
  return first == last ? std::to_string(first) : std::to_string(first) + "-" + std::to_string(last);
}

std::string Where(const Block& b) {
  return "the block at " + b.file + ":" + std::to_string(b.line) + " (records " + Span(b.first_record, LastRecord(b)) +
         ")";
}

}  // namespace

std::vector<std::string> RangeErrors(const std::vector<Block>& blocks, const std::vector<ScriptRange>& ranges) {
  std::vector<std::string> errors;
  for (const ScriptRange& r : ranges) {
    const Block* home = nullptr;
    for (const Block& b : blocks) {
      if (b.first_record <= r.first && r.first <= LastRecord(b)) home = &b;
    }
    const std::string head = r.step + ": records " + Span(r.first, r.last);
    if (home == nullptr) {
      // Reached when the first record lies in no block. A range 10-14 over a block 10-12 gets the
      // other message.
      errors.push_back(head + ": no block of the sources starts there");
    } else if (home->first_record != r.first || LastRecord(*home) != r.last) {
      errors.push_back(head + " are not " + Where(*home));
    }
  }
  return errors;
}

}  // namespace tools::textc
