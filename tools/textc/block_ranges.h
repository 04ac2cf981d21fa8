// Script ranges against the blocks of the text sources: each range a script
// reads must be exactly one block.
#pragma once

#include <string>
#include <vector>

#include "tools/textc/text_source.h"

namespace tools::textc {

struct ScriptRange {
  int first, last;   // stored record numbers
  std::string step;  // the script step that reads them
};

// One message for each range that is not exactly one block: one that no block
// fills, one that starts or ends inside a block, one that reaches into another.
std::vector<std::string> RangeErrors(const std::vector<Block>& blocks, const std::vector<ScriptRange>& ranges);

}  // namespace tools::textc
