// The record file the build writes from data/texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "formats/stroke_glyphs.h"

namespace {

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
    ASSERT_LE(r[0], 25) << "record " << n;
    for (int i = 1; i <= r[0]; ++i) EXPECT_NE(formats::StrokePosition(r[i]), 0) << "record " << n << " char " << i;
  }
}

TEST(BuiltRecordFile, PagesOfTheSkeletonChapterAndTheGeneralExplanationAreWritten) {
  const auto f = BuiltRecords();
  ASSERT_GE(f.size(), 1967u * 26);
  // Each page: its records as stored; none may be missing and each page ends in text.
  const std::vector<std::pair<int, int>> pages = {
      {1000, 1002}, {1701, 1708}, {1003, 1022}, {1023, 1038}, {1039, 1057}, {1058, 1068},
      {1069, 1081}, {1082, 1092}, {1709, 1719}, {1093, 1109}, {1110, 1130}, {1950, 1966},
  };
  for (const auto& [a, b] : pages) {
    int written = 0;
    for (int n = a; n <= b; ++n) written += f[static_cast<std::size_t>(n) * 26] > 0;
    EXPECT_GE(written, (b - a + 1) * 2 / 3) << "page " << a << "-" << b;
    EXPECT_GT(f[static_cast<std::size_t>(b) * 26], 0) << "last line of page " << a << "-" << b;
    EXPECT_GT(f[static_cast<std::size_t>(a) * 26], 0) << "first line of page " << a << "-" << b;
  }
}

// The lowest row of a cell that a record's glyphs reach, or the cell's height
// for a character written with the menu font (which fills the cell).
int LowestInkRow(const std::uint8_t* r) {
  int lowest = -1;
  for (int i = 1; i <= r[0]; ++i) {
    const int p = formats::StrokePosition(r[i]);
    if (p >= formats::kStrokeFirstFontChar) return formats::kStrokeCellHeight;
    const formats::StrokeGlyph& g = formats::kStrokeGlyphs[static_cast<std::size_t>(p)];
    for (std::size_t k = 0; k < g.count; ++k) lowest = std::max<int>({lowest, g.strokes[k].y1, g.strokes[k].y2});
  }
  return lowest;
}

TEST(BuiltRecordFile, LastLinesOverABandStopShortOfIt) {
  const auto f = BuiltRecords();
  struct Case {
    int record;    // the last line of a page
    int top;       // the screen row its cell starts at
    int band_row;  // the first row of the band under it
  };
  // The general explanation: 17 lines from row 3 (y 24), the blue band of the
  // background from y 160.
  for (const Case& c : std::vector<Case>{{1966, 24 + 16 * formats::kStrokeCellHeight, 160}}) {
    ASSERT_GE(f.size(), static_cast<std::size_t>(c.record + 1) * 26);
    const std::uint8_t* r = f.data() + static_cast<std::size_t>(c.record) * 26;
    // A row left clear between the text and the band.
    EXPECT_LT(c.top + LowestInkRow(r), c.band_row - 1) << "record " << c.record;
  }
}

}  // namespace
