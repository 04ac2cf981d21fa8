/*
 * Tests the stroke font from its tables to the pixels. The alphabet lookup and the glyph table are
 * checked alone; then DrawStrokeLine draws into the VGA memory of a test machine, and the lit
 * pixels are compared as sets with glyphs written out by hand. Lit collects what was drawn, and
 * Shift moves the expected pixels to where the line starts. The last test cuts text out of
 * fixed-size records.
 */
#include "formats/stroke_glyphs.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "screen/vga_draw.h"
#include "tests/test_machine.h"
#include "tools/textpreview/stroke_render.h"

namespace {

using Pixels = std::set<std::pair<int, int>>;

TEST(StrokeGlyphs, AlphabetPositions) {
  // Positions count from 1, and 0 means the font has no such character. The array counts from 0,
  // so its index 70 is position 71, between Q at 70 and R at 72.
  const std::vector<std::pair<std::uint8_t, int>> cases = {
      {0x80, 1}, {0x81, 2}, {0x8A, 23}, {0x8B, 11}, {0x8D, 24}, {0x9A, 22}, {' ', 28}, {'-', 29},
      {'%', 36}, {'1', 37}, {'9', 45},  {'0', 46},  {'=', 47},  {'\'', 53}, {'A', 54}, {'L', 65},
      {'Q', 70}, {'R', 72}, {'W', 78},  {'U', 0},   {'V', 0},   {'a', 0},   {0x9B, 0}, {'@', 0},
  };
  for (const auto& [ch, p] : cases) EXPECT_EQ(formats::StrokePosition(ch), p) << int(ch);
  EXPECT_EQ(formats::kStrokeAlphabet[70], 'L');  // the second L, never found
}

TEST(StrokeGlyphs, StrokesStayInTheirCell) {
  for (int p = 1; p < formats::kStrokeFirstFontChar; ++p) {
    const formats::StrokeGlyph& g = formats::kStrokeGlyphs[static_cast<std::size_t>(p)];
    // The blank must be the one glyph without strokes; an empty entry elsewhere would be a gap in
    // the table.
    EXPECT_EQ(g.count == 0, p == formats::kStrokeBlank) << p;
    for (std::size_t i = 0; i < g.count; ++i) {
      const formats::Stroke& s = g.strokes[i];
      for (const auto& [x, y] : {std::pair{s.x1, s.y1}, std::pair{s.x2, s.y2}}) {
        EXPECT_GE(x, 0) << p;
        EXPECT_LE(x, p <= 27 ? 4 : 6) << p;  // letters are 5 pixels wide
        EXPECT_GE(y, 0) << p;
        EXPECT_LE(y, 7) << p;
      }
    }
  }
}

class StrokeDrawTest : public ::testing::Test {
 protected:
  Pixels Lit(std::uint8_t colour) {
    Pixels p;
    const std::uint8_t* v = tm.machine().vga.memory.data();
    for (int i = 0; i < 64000; ++i)
      if (v[i] == colour) p.insert({i % 320, i / 320});
    return p;
  }
  testing_support::TestMachine tm;
};

Pixels Shift(const Pixels& p, int dx, int dy) {
  Pixels out;
  for (const auto& [x, y] : p) out.insert({x + dx, y + dy});
  return out;
}

TEST_F(StrokeDrawTest, GlyphsPixelForPixel) {
  struct Case {
    std::string text;
    Pixels want;  // relative to the cell
  };
  const Pixels bet = {{0, 1}, {1, 1}, {2, 1}, {3, 1}, {0, 6}, {1, 6}, {2, 6},
                      {3, 6}, {4, 6}, {3, 2}, {3, 3}, {3, 4}, {3, 5}};
  const Pixels one = {{2, 6}, {3, 6}, {4, 6}, {5, 6}, {6, 6}, {4, 5}, {4, 4}, {4, 3}, {4, 2}, {4, 1}, {3, 2}, {2, 3}};
  const Pixels two = {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {1, 3}, {2, 3}, {3, 3}, {4, 3},
                      {5, 3}, {1, 6}, {2, 6}, {3, 6}, {4, 6}, {5, 6}, {5, 2}, {1, 4}, {1, 5}};
  Pixels one_two = one;
  for (const auto& p : Shift(two, 6, 0)) one_two.insert(p);
  // A blank or unknown character still takes its 6 columns: in " ." the dot has x = 4 in its own
  // cell and so stands at 6 + 4 = 10.
  const std::vector<Case> cases = {
      {"\x81", bet},
      {"12", one_two},  // in reading order, 6 pixels apart
      {"\x81x\x81",
       [&] {  // a lower-case letter leaves its gap
         Pixels p = bet;
         for (const auto& q : Shift(bet, 12, 0)) p.insert(q);
         return p;
       }()},
      {" .", {{10, 6}}},
      {"\x83", {{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}, {3, 2}, {3, 3}, {3, 4}, {3, 5}, {3, 6}}},
      {"\x99", {{0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5}, {2, 1}, {2, 2}, {2, 3}, {2, 4}, {2, 5},
                {4, 1}, {4, 2}, {4, 3}, {4, 4}, {4, 5}, {0, 6}, {1, 6}, {2, 6}, {3, 6}, {4, 6}}},
  };
  for (const Case& c : cases) {
    // Clears the pixels of the case before, which Lit would otherwise count again.
    std::fill_n(tm.machine().vga.memory.data(), 65536, 0);
    screen::SetColor(14);
    tools::textpreview::DrawStrokeLine(30, 40, c.text, 12);
    EXPECT_EQ(Lit(14), Shift(c.want, 30, 40)) << c.text;
  }
}

TEST_F(StrokeDrawTest, RecordsAreCutTo25Characters) {
  // A record is 26 bytes, a length and up to 25 characters. Record 1 claims 30, record 2 is empty,
  // and record 3 would start at byte 78, where the file ends.
  std::vector<std::uint8_t> file(3 * 26, 'x');
  file[26] = 30;
  file[52] = 0;
  EXPECT_EQ(tools::textpreview::RecordText(file, 1).size(), 25u);
  EXPECT_EQ(tools::textpreview::RecordText(file, 2), "");
  EXPECT_THROW(tools::textpreview::RecordText(file, 3), std::runtime_error);
}

}  // namespace
