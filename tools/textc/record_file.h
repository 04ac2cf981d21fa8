// The text-record file: 26-byte records, a length byte and 25 characters.
#pragma once

#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "formats/records.h"
#include "tools/textc/text_source.h"

namespace tools::textc {

inline constexpr int kRecordSize = formats::kRecordSize;

// The stored records that the program reads.
using ReadRecords = std::set<int>;

struct RecordFile {
  std::vector<std::string> lines;  // stored text of each record, by number
  std::vector<bool> filled;
};

// Lays the blocks out by record number; refuses bad lines, blocks whose line
// count differs from their marker's range, and records claimed twice. The file
// reaches at least the last record read.
RecordFile Compile(const std::vector<Block>& blocks, const ReadRecords& read, Diagnostics& diag);

std::vector<std::uint8_t> Serialize(const RecordFile& f);

// The records the program reads that no block fills, as ranges "a-b".
std::vector<std::string> UnfilledRanges(const RecordFile& f, const ReadRecords& read);
// The records blocks fill that the program never reads, as ranges.
std::vector<std::string> UnreadRanges(const RecordFile& f, const ReadRecords& read);

}  // namespace tools::textc
