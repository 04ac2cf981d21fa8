// The text-record file: 26-byte records, a length byte and 25 characters,
// read by number; the lessons number them from 1 at record 1000.
#pragma once

#include <cstdint>

namespace formats {

inline constexpr int kRecordSize = 26;
inline constexpr int kRecordChars = 25;
inline constexpr int kLessonRecordOffset = 999;

enum class Numbering : std::uint8_t {
  kLesson,  // lesson number n is record n + 999
  kStored,  // the record number itself
};

constexpr int StoredRecord(Numbering numbering, int n) {
  return numbering == Numbering::kLesson ? n + kLessonRecordOffset : n;
}

}  // namespace formats
