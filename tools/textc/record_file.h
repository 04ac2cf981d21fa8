// The text-record file: 26-byte records, a length byte and 25 characters.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "tools/textc/text_source.h"

namespace tools::textc {

inline constexpr int kRecordSize = 26;
// The program reads records up to 1966.
inline constexpr int kMinRecords = 1967;

struct RecordFile {
  std::vector<std::string> lines;  // stored text of each record, by number
  std::vector<bool> filled;
};

// Lays the blocks out by record number; refuses bad lines, blocks whose line
// count differs from their marker's range, and records claimed twice.
RecordFile Compile(const std::vector<Block>& blocks, Diagnostics& diag);

std::vector<std::uint8_t> Serialize(const RecordFile& f);

// Whether the program reads record n.
bool RecordIsRead(int n);

// The records the program reads that no block fills, as ranges "a-b".
std::vector<std::string> UnfilledRanges(const RecordFile& f);

}  // namespace tools::textc
