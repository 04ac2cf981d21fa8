#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/state.h"
#include "app/text_pages.h"
#include "formats/stroke_glyphs.h"
#include "screen/vga_draw.h"
#include "tests/test_machine.h"

namespace {

using Pixels = std::set<std::pair<int, int>>;

// A record file: record n holds the string `texts[n]` (missing ones are empty).
std::vector<std::uint8_t> RecordFile(const std::vector<std::string>& texts) {
  std::vector<std::uint8_t> f(texts.size() * 26, 0);
  for (std::size_t i = 0; i < texts.size(); ++i) {
    f[i * 26] = static_cast<std::uint8_t>(texts[i].size());
    // A length byte may claim more than the 25 characters a record holds.
    const std::size_t n = std::min<std::size_t>(texts[i].size(), 25);
    std::copy_n(texts[i].begin(), n, f.begin() + static_cast<std::ptrdiff_t>(i * 26 + 1));
  }
  return f;
}

class TextPageTest : public ::testing::Test {
 protected:
  TextPageTest() {
    tm.fs().Put("korib.dat", RecordFile({"", "12", "", "abc", "A", "-", std::string(30, '.')}));
    app::TextFile.Assign("korib.dat");
    app::TextFile.Reset(26);
  }
  ~TextPageTest() override { app::TextFile.Close(); }
  Pixels Lit(int x0, int y0, int x1, int y1) {
    Pixels p;
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x)
        if (screen::GetPixel(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y))) p.insert({x - x0, y - y0});
    return p;
  }
  testing_support::TestMachine tm;
};

// The pixels of a stroke glyph as its table gives them, through our own Bresenham-free
// listing for axis-aligned lines and dots only.
Pixels AxisGlyph(int position) {
  Pixels p;
  const formats::StrokeGlyph& g = formats::kStrokeGlyphs[static_cast<std::size_t>(position)];
  for (std::size_t i = 0; i < g.count; ++i) {
    const formats::Stroke& s = g.strokes[i];
    EXPECT_TRUE(s.dot || s.x1 == s.x2 || s.y1 == s.y2);
    for (int x = std::min(s.x1, s.x2); x <= std::max(s.x1, s.x2); ++x)
      for (int y = std::min(s.y1, s.y2); y <= std::max(s.y1, s.y2); ++y) p.insert({x, y});
  }
  return p;
}

TEST_F(TextPageTest, StrokeGlyphsAsTheTableDrawsThem) {
  struct Case {
    std::uint8_t ch;
    Pixels want;
  };
  const Case cases[] = {
      {0x81, {{0, 1}, {1, 1}, {2, 1}, {3, 1}, {0, 6}, {1, 6}, {2, 6}, {3, 6}, {4, 6}, {3, 2}, {3, 3}, {3, 4}, {3, 5}}},
      {'.', {{4, 6}}},
      {':', {{4, 2}, {4, 4}}},
      {'-', {{2, 3}, {3, 3}, {4, 3}}},
  };
  for (const Case& c : cases) {
    std::fill_n(tm.machine().vga.memory.data(), 65536, 0);
    screen::SetColor(14);
    app::StrokeText(50, 40, std::string(1, static_cast<char>(c.ch)));
    EXPECT_EQ(Lit(50, 40, 57, 48), c.want) << int(c.ch);
  }
  // Digits in reading order: "12" is the glyph of 1 then, 6 pixels on, that of 2.
  std::fill_n(tm.machine().vga.memory.data(), 65536, 0);
  app::StrokeText(50, 40, "12");
  // "1" reaches one pixel into the next cell, at (6, 6).
  Pixels two = AxisGlyph(38);
  two.insert({0, 6});
  EXPECT_EQ(Lit(56, 40, 62, 48), two);
  EXPECT_TRUE(Lit(50, 40, 50, 48).empty());
}

TEST_F(TextPageTest, UnknownCharactersLeaveGapsAndLinesTakeTheirRows) {
  screen::SetLineStyle(1, 0, 3);  // the stroke lines are drawn solid whatever the style
  app::FirstRecord = 0;
  app::LastRecord = 5;
  app::TextCol = 2;
  app::TextRow = 1;
  app::ShowLines();
  EXPECT_EQ(app::TextRow, 7);
  EXPECT_EQ(screen::Graph.Thickness, 3);
  // Record 0 (empty) took row 2; record 1 ("12") is on row 3 at x 12.
  EXPECT_TRUE(Lit(0, 16, 319, 23).empty());
  Pixels two = AxisGlyph(38);
  two.insert({0, 6});
  EXPECT_EQ(Lit(18, 24, 24, 32), two);
  // Record 3 ("abc"): lower case draws nothing.
  EXPECT_TRUE(Lit(0, 40, 319, 47).empty());
  // Record 5 ("-") on row 7, in colour 14.
  EXPECT_EQ(screen::GetPixel(12 + 2, 56 + 3), 14);
}

TEST_F(TextPageTest, OneRecordRunsAndLongRecords) {
  app::FirstRecord = 5;
  app::LastRecord = 5;
  app::TextCol = 0;
  app::TextRow = 10;
  app::ShowLines();
  EXPECT_EQ(app::TextRow, 11);
  EXPECT_EQ(screen::GetPixel(2, 88 + 3), 14);
  app::FirstRecord = 3;
  app::LastRecord = 2;
  app::ShowLines();
  EXPECT_EQ(app::TextRow, 11);
  EXPECT_EQ(app::ReadRecord(6).size(), 25u);
}

TEST_F(TextPageTest, ARecordPastTheEndEndsTheProgramNamingIt) {
  ::testing::internal::CaptureStderr();
  try {
    app::ReadRecord(1999);
    ADD_FAILURE() << "no end";
  } catch (const platform::ProgramHalt& h) {
    EXPECT_EQ(h.code, 1);
  }
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("korib.dat"), std::string::npos) << err;
  EXPECT_NE(err.find("1999"), std::string::npos) << err;
}

}  // namespace
