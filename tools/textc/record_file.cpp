/*
 * Places source lines into numbered records and turns them into the bytes of the file. Compile
 * gathers errors in `diag` and carries on, so its result is complete only when no error was added.
 * It grows `lines` and `filled` together, and the range functions depend on this, since they index
 * `filled` up to the size of `lines`.
 */
#include "tools/textc/record_file.h"

#include <map>

namespace tools::textc {

namespace {

struct Claim {
  std::string file;
  int line;
};

std::string Where(const std::string& file, int line) { return file + ":" + std::to_string(line) + ": "; }

// Runs of consecutive record numbers for which `pick` holds, as "a-b".
template <class Pick>
std::vector<std::string> Ranges(int end, Pick pick) {
  std::vector<std::string> out;
  for (int n = 0; n < end;) {
    if (!pick(n)) {
      ++n;
      continue;
    }
    // Extends the run as far as `pick` holds: numbers 3, 4, 5 and 9 come out as "3-5" and "9".
    int m = n;
    while (m + 1 < end && pick(m + 1)) ++m;
    out.push_back(m == n ? std::to_string(n) : std::to_string(n) + "-" + std::to_string(m));
    n = m + 1;
  }
  return out;
}

}  // namespace

RecordFile Compile(const std::vector<Block>& blocks, const ReadRecords& read, Diagnostics& diag) {
  RecordFile f;
  std::map<int, Claim> claims;
  for (const Block& b : blocks) {
    const int count = static_cast<int>(b.lines.size());
    // Both ends count, so a marker for records 10 to 12 needs 3 lines. A mismatch drops the whole
    // block, because its lines could not be matched to numbers.
    if (b.last_record && *b.last_record - b.first_record + 1 != count) {
      // Takes the lesson offset off again, so the message shows lesson numbers.
      const int shift = b.lesson_numbered ? kLessonRecordOffset : 0;
      diag.errors.push_back(Where(b.file, b.line) + "the marker claims " +
                            (b.lesson_numbered ? "lessons " : "records ") + std::to_string(b.first_record - shift) +
                            "-" + std::to_string(*b.last_record - shift) + " but the block has " +
                            std::to_string(count) + " lines");
      continue;
    }
    for (int i = 0; i < count; ++i) {
      const SourceLine& s = b.lines[static_cast<std::size_t>(i)];
      const int n = b.first_record + i;
      if (const auto it = claims.find(n); it != claims.end()) {
        diag.errors.push_back(Where(b.file, s.line) + "record " + std::to_string(n) + " is already filled at " +
                              it->second.file + ":" + std::to_string(it->second.line));
        continue;
      }
      // Claimed before the text is checked, so a second line for this record is reported even if
      // this one turns out bad.
      claims[n] = {b.file, s.line};
      std::string stored;
      // An empty line skips the checks but still marks its record as filled, with empty text.
      if (!s.empty) {
        const LineResult r = MakeStoredLine(s.text, s.layout);
        if (!r.error.empty()) {
          diag.errors.push_back(Where(b.file, s.line) + r.error);
          continue;
        }
        stored = r.stored;
      }
      // Blocks may come in any order; record 7 on a file of 3 grows it to 8, and the gap stays
      // unfilled.
      if (static_cast<int>(f.lines.size()) <= n) {
        f.lines.resize(static_cast<std::size_t>(n) + 1);
        f.filled.resize(static_cast<std::size_t>(n) + 1);
      }
      f.lines[static_cast<std::size_t>(n)] = stored;
      f.filled[static_cast<std::size_t>(n)] = true;
    }
  }
  // The set is ordered, so rbegin is the highest record read; 40 needs 41 records.
  const std::size_t least = read.empty() ? 0 : static_cast<std::size_t>(*read.rbegin()) + 1;
  if (f.lines.size() < least) {
    f.lines.resize(least);
    f.filled.resize(least);
  }
  return f;
}

std::vector<std::uint8_t> Serialize(const RecordFile& f) {
  // Starting from blanks pads each record: "abc" becomes the byte 3, the three letters and 22
  // blanks. Text must not exceed 25 characters or it would run into the next record;
  // MakeStoredLine enforces that.
  std::vector<std::uint8_t> out(f.lines.size() * kRecordSize, ' ');
  for (std::size_t n = 0; n < f.lines.size(); ++n) {
    const std::string& s = f.lines[n];
    std::uint8_t* rec = out.data() + n * kRecordSize;
    rec[0] = static_cast<std::uint8_t>(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) rec[1 + i] = static_cast<std::uint8_t>(s[i]);
  }
  return out;
}

std::vector<std::string> UnfilledRanges(const RecordFile& f, const ReadRecords& read) {
  return Ranges(static_cast<int>(f.lines.size()),
                [&](int n) { return read.count(n) && !f.filled[static_cast<std::size_t>(n)]; });
}

std::vector<std::string> UnreadRanges(const RecordFile& f, const ReadRecords& read) {
  return Ranges(static_cast<int>(f.lines.size()),
                [&](int n) { return !read.count(n) && f.filled[static_cast<std::size_t>(n)]; });
}

}  // namespace tools::textc
