// The record file the build writes from data/texts.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "formats/stroke_glyphs.h"

namespace {

// A file that can't be opened yields an empty vector, which the minimum size checks in both tests
// then reject.
std::vector<std::uint8_t> BuiltRecords() {
  std::ifstream in(std::string(ANATOMY_DATA) + "/korib.dat", std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(BuiltRecordFile, EveryRecordIsDrawable) {
  const auto f = BuiltRecords();
  ASSERT_GE(f.size(), 1967u * 26);
  ASSERT_EQ(f.size() % 26, 0u);
  for (std::size_t n = 0; n < f.size() / 26; ++n) {
    const std::uint8_t* r = f.data() + n * 26;
    // The first byte of a record is its length and up to 25 characters follow. A larger length
    // would send the loop below into the next record, hence the fatal check.
    ASSERT_LE(r[0], 25) << "record " << n;
    for (int i = 1; i <= r[0]; ++i) EXPECT_NE(formats::StrokePosition(r[i]), 0) << "record " << n << " char " << i;
  }
}

TEST(BuiltRecordFile, PagesOfTheSkeletonChapterAndTheGeneralExplanationAreWritten) {
  const auto f = BuiltRecords();
  // Record 1966, the highest one listed below, ends exactly at this size, so the indexing stays in
  // bounds.
  ASSERT_GE(f.size(), 1967u * 26);
  // Each page: its records as stored; none may be missing and each page ends in text.
  const std::vector<std::pair<int, int>> pages = {
      {1000, 1002}, {1701, 1708}, {1003, 1022}, {1023, 1038}, {1039, 1057}, {1058, 1068},
      {1069, 1081}, {1082, 1092}, {1709, 1719}, {1093, 1109}, {1110, 1130}, {1950, 1966},
  };
  for (const auto& [a, b] : pages) {
    int written = 0;
    for (int n = a; n <= b; ++n) written += f[static_cast<std::size_t>(n) * 26] > 0;
    // Blank records are tolerated inside a page: integer division asks for 2 written out of 3, or
    // 5 out of 8. The first and last records must have text regardless.
    EXPECT_GE(written, (b - a + 1) * 2 / 3) << "page " << a << "-" << b;
    EXPECT_GT(f[static_cast<std::size_t>(b) * 26], 0) << "last line of page " << a << "-" << b;
    EXPECT_GT(f[static_cast<std::size_t>(a) * 26], 0) << "first line of page " << a << "-" << b;
  }
}

}  // namespace
