/*
 * Checks text output by drawing into a simulated VGA screen and comparing the lit pixels, the
 * current position, the extents and the error codes with hand-worked values. A typical test sets
 * colour, style and justification, calls OutTextXY or OutText, then reads the result back through
 * Lit(). Those settings live in the shared screen::Graph and screen::Text, so they carry over from
 * one case to the next inside a test until they are set again. Bitmap fonts are tested as scaled
 * blocks and stroke fonts as scaled line segments, and the last tests cover registering, loading
 * and selecting fonts, with the failures.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "screen/box.h"
#include "screen/builtin_font.h"
#include "screen/fonts.h"
#include "screen/vga_draw.h"
#include "tests/font_fixtures.h"
#include "tests/screen_fixture.h"
#include "tests/test_machine.h"

namespace screen {

// How a failed check shows a box.
inline void PrintTo(const Box& b, std::ostream* os) {
  *os << "(" << b.x1 << "," << b.y1 << ")-(" << b.x2 << "," << b.y2 << ")";
}

}  // namespace screen

namespace {

using screen::Box;
using testing_support::DrawTo;
using testing_support::End;
using testing_support::MoveTo;
using testing_support::PassOver;
using testing_support::Pixels;

// Both corners are included, so Rect(0, 0, 23, 23) is 24 x 24 pixels. Corners in the wrong order
// give an empty set, not a swapped rectangle.
Pixels Rect(int x1, int y1, int x2, int y2) {
  Pixels p;
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) p.insert({x, y});
  return p;
}

// The result is a set, so a corner shared by two strokes counts once, just as it does on the
// screen.
Pixels Union(std::initializer_list<Pixels> parts) {
  Pixels all;
  for (const Pixels& p : parts) all.insert(p.begin(), p.end());
  return all;
}

const std::string kFull = "\xDB";  // the full block of the built-in font

class TextTest : public testing_support::ScreenFixture {
 protected:
  // With nothing lit the start values come back as (1000,1000)-(-1,-1), which matches no expected
  // box, so a blank screen fails the comparison.
  Box LitBox() {
    int x1 = 1000, y1 = 1000, x2 = -1, y2 = -1;
    for (const auto& [x, y] : Lit()) {
      x1 = std::min(x1, x);
      y1 = std::min(y1, y);
      x2 = std::max(x2, x);
      y2 = std::max(y2, y);
    }
    return {static_cast<std::int16_t>(x1), static_cast<std::int16_t>(y1), static_cast<std::int16_t>(x2),
            static_cast<std::int16_t>(y2)};
  }
  // Wipes the full 64K, including the bytes past the 64000 visible ones. Colour, text style and
  // justification stay as they are.
  void Clear() { std::fill(vram(), vram() + 65536, 0); }
};

TEST_F(TextTest, BuiltinGlyphsUseBitZeroAsTheLeftColumn) {
  // 'A' row 0 is 1C, bits 2 to 4. With bit 0 at the left that lights columns 2 to 4; read from the
  // other end it would light 3 to 5, so these glyphs tell the two orders apart.
  const std::vector<std::pair<char, std::array<std::uint8_t, 8>>> cases = {
      {'A', {0x1C, 0x36, 0x63, 0x63, 0x7F, 0x63, 0x63, 0x00}},
      {'0', {0x3E, 0x63, 0x63, 0x63, 0x63, 0x63, 0x3E, 0x00}},
  };
  for (const auto& [ch, rows] : cases) {
    Clear();
    screen::SetColor(15);
    screen::OutTextXY(40, 30, std::string(1, ch));
    for (int r = 0; r < 8; ++r)
      for (int b = 0; b < 8; ++b)
        EXPECT_EQ(at(40 + b, 30 + r), (rows[static_cast<std::size_t>(r)] >> b) & 1 ? 15 : 0)
            << ch << " row " << r << " column " << b;
  }
}

TEST_F(TextTest, BuiltinFontCoversEveryPrintableCharacterWithItsOwnGlyph) {
  const auto font = screen::BuiltinFont();
  ASSERT_EQ(font[0] | font[1] << 8, 16);
  std::set<std::vector<std::uint8_t>> seen;
  for (int code = 0x21; code <= 0x7E; ++code) {
    // Glyphs follow the two-byte kind word at eight bytes per code, so 'A' (65) is at offsets 522
    // to 529.
    const std::vector<std::uint8_t> glyph(font.begin() + 2 + code * 8, font.begin() + 10 + code * 8);
    EXPECT_NE(glyph, std::vector<std::uint8_t>(8, 0)) << "code " << code;
    // The set refuses a glyph it already holds, so the second of two identical shapes is the one
    // reported.
    EXPECT_TRUE(seen.insert(glyph).second) << "code " << code << " repeats a glyph";
  }
  for (int code : {0x00, 0x20, 0xFF})
    for (int r = 0; r < 8; ++r) EXPECT_EQ(font[static_cast<std::size_t>(2 + code * 8 + r)], 0) << code;
  // The placement tests below draw this character and count on all 64 of its pixels being lit.
  for (int r = 0; r < 8; ++r) EXPECT_EQ(font[static_cast<std::size_t>(2 + 0xDB * 8 + r)], 0xFF);
}

TEST_F(TextTest, BitmapExtents) {
  struct Case {
    std::string s;
    std::uint16_t size;
    std::uint16_t width, height;
  };
  // Width is length x 8 x size, so 11 characters at size 2 give 176. Height is 8 x size whatever
  // the text, which is why the empty string is still 24 high at size 3.
  const std::vector<Case> cases = {
      {"hello world", 2, 176, 16},
      {"", 3, 0, 24},
      {"x", 1, 8, 8},
      {"abcd", 4, 128, 32},
  };
  for (const Case& c : cases) {
    screen::SetTextStyle(1, 0, c.size);
    EXPECT_EQ(screen::TextWidth(c.s), c.width) << c.s << " size " << c.size;
    EXPECT_EQ(screen::TextHeight(c.s), c.height) << c.s << " size " << c.size;
  }
}

TEST_F(TextTest, JustificationPlacesTheText) {
  // Two full blocks at size 1 make a 16 x 8 block (8 x 16 when vertical).
  struct Case {
    std::uint16_t dir, horiz, vert;
    Box want;
  };
  // Horizontal justification works along the text and vertical justification across it, so when
  // the text is turned they move it in y and in x. Centring 16 pixels on 100 starts at 92;
  // vertical value 0 puts the bottom row at 99, just above the point. Turned text runs up from y
  // 100 to 85, and right justification shifts it down by 16, to 101 to 116.
  const std::vector<Case> cases = {
      {0, 0, 2, {100, 100, 115, 107}}, {0, 1, 2, {92, 100, 107, 107}}, {0, 2, 2, {84, 100, 99, 107}},
      {0, 0, 0, {100, 92, 115, 99}},   {0, 0, 1, {100, 96, 115, 103}}, {0, 2, 0, {84, 92, 99, 99}},
      {1, 0, 2, {100, 85, 107, 100}},  {1, 1, 2, {100, 93, 107, 108}}, {1, 2, 2, {100, 101, 107, 116}},
      {1, 0, 0, {92, 85, 99, 100}},    {1, 0, 1, {96, 85, 103, 100}},  {1, 2, 1, {96, 101, 103, 116}},
  };
  for (const Case& c : cases) {
    Clear();
    screen::SetColor(9);
    screen::SetTextStyle(1, c.dir, 1);
    screen::SetTextJustify(c.horiz, c.vert);
    screen::OutTextXY(100, 100, kFull + kFull);
    EXPECT_EQ(LitBox(), c.want) << "dir " << c.dir << " justify " << c.horiz << "," << c.vert;
    // Two blocks of 64 pixels. The box alone would not show a gap or an overlap between them.
    EXPECT_EQ(Lit().size(), 128u);
  }
}

TEST_F(TextTest, BitmapGlyphBlocksAtSizeThree) {
  screen::SetColor(4);
  screen::SetTextStyle(1, 0, 3);
  screen::OutTextXY(0, 0, kFull);
  EXPECT_EQ(Lit(), Rect(0, 0, 23, 23));
  Clear();
  screen::SetTextStyle(1, 1, 3);
  screen::OutTextXY(0, 30, kFull);
  // Turned text grows upwards from its point: 24 rows ending at 30 start at 7.
  EXPECT_EQ(Lit(), Rect(0, 7, 23, 30));
}

TEST_F(TextTest, OneSetBitLandsInItsBlockInBothDirections) {
  // Row 1, bit 2 set: at size 2 a 2 x 2 block.
  testing_support::BitmapFontFixture font;
  font.Glyph('x', {0x00, 0x04, 0, 0, 0, 0, 0, 0});
  const std::uint16_t slot = screen::RegisterFont(font.Data());
  // Slot 1 holds the built-in font, so the first font registered gets 2.
  ASSERT_EQ(slot, 2);
  screen::SetColor(12);
  screen::SetTextStyle(slot, 0, 2);
  screen::OutTextXY(50, 60, "x");
  // Bit 2 gives x = 50 + 2 x 2 = 54 and row 1 gives y = 60 + 1 x 2 = 62, each two pixels long.
  EXPECT_EQ(Lit(), Rect(54, 62, 55, 63));
  Clear();
  // Turned: row r gives columns X + 2r.., bit b gives rows Y - 2b down.
  screen::SetTextStyle(slot, 2, 2);
  // Direction 2 turns the text just as 1 does. Row 1 gives columns 52 and 53, and bit 2 gives rows
  // 56 and 55.
  screen::OutTextXY(50, 60, "x");
  EXPECT_EQ(Lit(), Rect(52, 55, 53, 56));
}

TEST_F(TextTest, ClearBitsTakeTheBackgroundUnlessTransparent) {
  // A screen full of 3 separates a pixel written as 0 from one left alone.
  std::fill(vram(), vram() + 64000, 3);
  screen::SetColor(15);
  screen::SetBkColor(7);
  screen::OutTextXY(10, 10, "A");
  // 'A' row 0 is 1C: columns 2 to 4 set, the rest of the cell in BkColor.
  EXPECT_EQ(at(10, 10), 7);
  EXPECT_EQ(at(12, 10), 15);
  EXPECT_EQ(at(17, 17), 7);
  EXPECT_EQ(at(18, 10), 3);  // outside the cell

  // The cell's clear bits now have the value 0, which this write mode leaves out, so the 3
  // underneath shows through.
  screen::SetBkColor(0);
  screen::SetWriteMode(screen::SkipZeroPut);
  screen::OutTextXY(30, 10, "A");
  EXPECT_EQ(at(30, 10), 3);
  EXPECT_EQ(at(32, 10), 15);

  // Drawing the same text twice with XOR cancels out: 3 ^ 30h ^ 30h is 3 again, over both 8-pixel
  // cells.
  screen::SetWriteMode(screen::XorPut);
  screen::SetColor(0x30);
  screen::OutTextXY(50, 10, "AB");
  screen::OutTextXY(50, 10, "AB");
  for (int x = 50; x < 66; ++x)
    for (int y = 10; y < 18; ++y) ASSERT_EQ(at(x, y), 3) << x << "," << y;
}

TEST_F(TextTest, TextOffTheScreenIsClippedPixelByPixel) {
  screen::SetColor(5);
  // The text covers x -4 to 11 and y 196 to 203. Screen memory is linear, so without clipping the
  // pixels left of column 0 would land at the right end of the row above.
  screen::OutTextXY(-4, 196, kFull + kFull);
  EXPECT_EQ(Lit(), Rect(0, 196, 11, 199));
  Clear();
  screen::SetTextStyle(1, 1, 1);
  // Turned, the text covers x 316 to 323 and y 3 up to -12, which crosses the right and top edges
  // at once.
  screen::OutTextXY(316, 3, kFull + kFull);
  EXPECT_EQ(Lit(), Rect(316, 0, 319, 3));
  Clear();
  screen::SetTextStyle(1, 0, 1);
  screen::OutTextXY(10, 10, "");
  EXPECT_TRUE(Lit().empty());
}

TEST_F(TextTest, OutTextMovesTheCurrentPositionByTheWidth) {
  struct Case {
    std::uint16_t dir, horiz;
    std::int16_t want_x, want_y;
  };
  // "abc" at size 2 is 48 wide.
  const std::vector<Case> cases = {
      {0, 0, 148, 50}, {0, 1, 100, 50}, {0, 2, 52, 50}, {1, 0, 100, 2}, {1, 1, 100, 50}, {1, 2, 100, 98},
  };
  // Left-justified text moves the position on by 48, right-justified text moves it back by 48, and
  // centred text leaves it. Turned text does the same in y with the sign reversed, so 50 becomes 2
  // or 98.
  for (const Case& c : cases) {
    screen::SetTextStyle(1, c.dir, 2);
    screen::SetTextJustify(c.horiz, 2);
    // The qualifier matters: the plain name MoveTo here is the helper that builds a stroke for a
    // font.
    screen::MoveTo(100, 50);
    screen::OutText("abc");
    EXPECT_EQ(screen::Graph.CurX, c.want_x) << "dir " << c.dir << " horiz " << c.horiz;
    EXPECT_EQ(screen::Graph.CurY, c.want_y) << "dir " << c.dir << " horiz " << c.horiz;
  }
}

TEST_F(TextTest, SuccessiveOutTextCallsJoinUp) {
  screen::SetColor(2);
  screen::MoveTo(20, 20);
  screen::OutText(kFull);
  screen::OutText(kFull + kFull);
  // One block covers 20 to 27 and leaves the position at 28, where the next two cover 28 to 43
  // without a gap.
  EXPECT_EQ(Lit(), Rect(20, 20, 43, 27));
  Clear();
  // Right-justified: each text ends where the previous one began.
  screen::SetTextJustify(2, 2);
  screen::MoveTo(100, 20);
  screen::OutText(kFull);
  screen::OutText(kFull);
  EXPECT_EQ(Lit(), Rect(84, 20, 99, 27));
  EXPECT_EQ(screen::Graph.CurX, 84);
}

// Adds a small stroke font, registered before each test body runs. Its units are 1 and 1, so at
// size n every coordinate and width is simply multiplied by n.
class StrokeTextTest : public TextTest {
 protected:
  StrokeTextTest() : font(1, 1) {
    // A hook: right 3, down 2, a passed-over pair, back left 3, then the end.
    font.Glyph('A', 4, {MoveTo(0, 0), DrawTo(3, 0), DrawTo(3, 2), PassOver(9, 9), DrawTo(0, 2), End()});
    font.Glyph('B', 5, {});  // no strokes
    font.Glyph('C', 3, {MoveTo(0, 1), DrawTo(2, 1), End(0, 12)});
    slot = screen::RegisterFont(font.Data());
  }
  testing_support::StrokeFontFixture font;
  std::uint16_t slot = 0;
};

// The ends may come in either order, which turned strokes need because their y falls as the
// glyph's x grows. Rect would give an empty set for them.
Pixels HLine(int x1, int x2, int y) { return Rect(std::min(x1, x2), y, std::max(x1, x2), y); }
Pixels VLine(int x, int y1, int y2) { return Rect(x, std::min(y1, y2), x, std::max(y1, y2)); }

TEST_F(StrokeTextTest, GlyphWalkDrawsScaledSegments) {
  ASSERT_EQ(slot, 2);
  screen::SetColor(14);
  screen::SetTextStyle(slot, 0, 2);
  screen::OutTextXY(10, 20, "A");
  EXPECT_EQ(Lit(), Union({HLine(10, 16, 20), VLine(16, 20, 24), HLine(10, 16, 24)}));
  Clear();
  // Turned: the point (gx, gy) goes to (X + sy, Y - sx).
  screen::SetTextStyle(slot, 1, 2);
  screen::OutTextXY(10, 20, "A");
  // At size 2 the corner (3, 0) lands on (10, 14), (3, 2) on (14, 14) and (0, 2) on (14, 20).
  EXPECT_EQ(Lit(), Union({VLine(10, 20, 14), HLine(10, 14, 14), VLine(14, 14, 20)}));
}

TEST_F(StrokeTextTest, GlyphWithoutStrokesOnlyAdvances) {
  screen::SetColor(14);
  screen::SetTextStyle(slot, 0, 2);
  // 'B' is 5 wide, so at size 2 the 'A' starts 10 further on: at x 20 here, and at y 30 in the
  // turned case from y 40.
  screen::OutTextXY(10, 20, "BA");
  EXPECT_EQ(Lit(), Union({HLine(20, 26, 20), VLine(26, 20, 24), HLine(20, 26, 24)}));
  Clear();
  screen::SetTextStyle(slot, 1, 2);
  screen::OutTextXY(10, 40, "BA");
  EXPECT_EQ(Lit(), Union({VLine(10, 30, 24), HLine(10, 14, 24), VLine(14, 24, 30)}));
}

TEST_F(StrokeTextTest, StrokesUseATemporarySolidLine) {
  // A patterned line of thickness 3 would break up and thicken the strokes if they were drawn with
  // it. The checks after the drawing show that style, pattern and thickness are all given back.
  screen::SetLineStyle(1, 0, 3);
  screen::SetColor(6);
  screen::SetTextStyle(slot, 0, 1);
  screen::OutTextXY(40, 40, "A");
  EXPECT_EQ(Lit(), Union({HLine(40, 43, 40), VLine(43, 40, 42), HLine(40, 43, 42)}));
  EXPECT_EQ(screen::Graph.LineStyle, 1);
  EXPECT_EQ(screen::Graph.LinePattern, 0xCCCC);
  EXPECT_EQ(screen::Graph.Thickness, 3);
}

TEST_F(StrokeTextTest, Extents) {
  struct Case {
    std::string s;
    std::uint16_t size;
    std::uint16_t width, height;
  };
  // Height is the largest scaled y among the text's glyphs and width is the sum of theirs. For
  // "ABC" at size 2 that is 12 x 2 and (4 + 5 + 3) x 2, both 24. Unlike a bitmap font, a stroke
  // font gives the empty string no height.
  const std::vector<Case> cases = {
      {"A", 1, 4, 9},   // the passed-over pair's y of 9 counts
      {"B", 3, 15, 3},  // no stroke list: the y scale
      {"C", 1, 3, 12},  // the end pair's y counts
      {"ABC", 2, 24, 24}, {"", 2, 0, 0},
  };
  for (const Case& c : cases) {
    screen::SetTextStyle(slot, 0, c.size);
    EXPECT_EQ(screen::TextWidth(c.s), c.width) << c.s << " size " << c.size;
    EXPECT_EQ(screen::TextHeight(c.s), c.height) << c.s << " size " << c.size;
  }
}

TEST(StrokeScaling, SixteenBitProductsAndSignedMaxima) {
  testing_support::TestMachine tm;
  testing_support::StrokeFontFixture font(200, 1);
  font.Glyph('E', 10, {});
  font.Glyph('H', 1, {MoveTo(0, 10), PassOver(0, 120), End()});
  const std::uint16_t slot = screen::RegisterFont(font.Data());
  // Size 400: the x scale is 80000 mod 65536 = 14464, and each width is
  // 10 x 14464 mod 65536 = 13568, div 200 = 67, on its own.
  screen::SetTextStyle(slot, 0, 400);
  EXPECT_EQ(screen::Text.StrokeXScale, 14464);
  // The division is done per glyph, 67 + 67. Dividing the sum, 27136 by 200, would give 135.
  EXPECT_EQ(screen::TextWidth("EE"), 134);
  // Size 300: y 10 gives 3000, y 120 gives 36000, which as a signed word is
  // below 0 and never the largest.
  screen::SetTextStyle(slot, 0, 300);
  EXPECT_EQ(screen::TextHeight("H"), 3000);
}

TEST_F(TextTest, RegisterFontFailures) {
  EXPECT_EQ(screen::RegisterFont({}), 0);
  EXPECT_EQ(screen::Graph.GraphError, screen::grInvalidFont);

  // Only the kinds 16 and 32 are accepted. These are 0, their neighbours, and 16 with its bytes
  // swapped.
  for (const std::uint16_t kind : {0, 15, 17, 31, 33, 0x1000}) {
    const std::vector<std::uint8_t> data = {std::uint8_t(kind), std::uint8_t(kind >> 8), 0, 0, 1, 0, 1, 0};
    EXPECT_EQ(screen::RegisterFont(data), 0) << kind;
    EXPECT_EQ(screen::Graph.GraphError, screen::grInvalidFont) << kind;
  }
  // The absent high byte reads as 0. Getting slot 2 also shows that the refused fonts above used
  // up no slot.
  const std::vector<std::uint8_t> one_byte = {16};
  EXPECT_EQ(screen::RegisterFont(std::span(one_byte).first(1)), 2);  // the kind word reads 16

  testing_support::BitmapFontFixture font;
  // The same data may be registered again and again, taking a new slot each time up to the last,
  // 25.
  for (std::uint16_t want = 3; want <= 25; ++want) {
    EXPECT_EQ(screen::RegisterFont(font.Data()), want);
    EXPECT_EQ(screen::Graph.GraphError, screen::grOk);
  }
  EXPECT_EQ(screen::RegisterFont(font.Data()), 0);
  EXPECT_EQ(screen::Graph.GraphError, screen::grNoFontSlot);
  EXPECT_EQ(screen::FontSlot(1).data(), screen::BuiltinFont().data());
}

TEST_F(TextTest, SetTextStyleFailuresChangeNothing) {
  testing_support::StrokeFontFixture stroke(2, 3);
  const std::uint16_t stroke_slot = screen::RegisterFont(stroke.Data());
  testing_support::StrokeFontFixture no_unit(0, 3);
  const std::uint16_t no_unit_slot = screen::RegisterFont(no_unit.Data());
  // Stroke font, direction 1 and size 4 differ from what the failing calls ask for, so a partial
  // change would be seen.
  screen::SetTextStyle(stroke_slot, 1, 4);
  ASSERT_EQ(screen::Graph.GraphError, screen::grOk);
  const screen::TextState before = screen::Text;

  struct Case {
    std::uint16_t font, dir, size, error;
  };
  // Slot 0 is no font, 9 is empty and 26 is past the last slot. The font with an x unit of 0
  // registers but cannot be selected.
  const std::vector<Case> cases = {
      {1, 3, 2, screen::grInvalidDirection}, {1, 0xFFFF, 2, screen::grInvalidDirection},
      {0, 0, 2, screen::grFontNotFound},     {9, 0, 2, screen::grFontNotFound},
      {26, 0, 2, screen::grFontNotFound},    {no_unit_slot, 0, 2, screen::grFontNotFound},
  };
  for (const Case& c : cases) {
    screen::SetTextStyle(c.font, c.dir, c.size);
    EXPECT_EQ(screen::Graph.GraphError, c.error) << c.font << " " << c.dir;
    EXPECT_EQ(screen::Text.CurFontData.data(), before.CurFontData.data());
    EXPECT_TRUE(screen::Text.FontIsStroke);
    EXPECT_EQ(screen::Text.TextDirection, 1);
    EXPECT_EQ(screen::Text.CharSize, 4);
  }
  // Scale is size x unit, 4 x 2 and 4 x 3. Had one of the failed calls applied its size of 2,
  // these would be 4 and 6.
  EXPECT_EQ(screen::Text.StrokeXScale, 8);
  EXPECT_EQ(screen::Text.StrokeYScale, 12);

  // A bitmap font keeps the stroke fields as they were.
  screen::SetTextStyle(1, 0, 1);
  EXPECT_FALSE(screen::Text.FontIsStroke);
  EXPECT_EQ(screen::Text.StrokeXBase, 2);
  EXPECT_EQ(screen::Text.StrokeXScale, 8);

  screen::SetTextJustify(1, 0);
  // In {0, 3} the horizontal value is valid, yet it must not be stored: both values are checked
  // before either changes.
  for (const auto& [h, v] : std::vector<std::pair<std::uint16_t, std::uint16_t>>{{3, 0}, {0, 3}, {0xFFFF, 1}}) {
    screen::SetTextJustify(h, v);
    EXPECT_EQ(screen::Graph.GraphError, screen::grInvalidJustify);
    EXPECT_EQ(screen::Text.HorizJustify, 1);
    EXPECT_EQ(screen::Text.VertJustify, 0);
  }
}

TEST_F(TextTest, FontDataPastItsEndReadsAsNothing) {
  // A bitmap font file cut after its kind word: every glyph is blank.
  tm.fs().Put("CUT.BIN", {16, 0});
  const std::uint16_t cut = screen::LoadFont("cut.bin");
  ASSERT_EQ(cut, 2);
  screen::SetTextStyle(cut, 0, 1);
  screen::SetColor(15);
  screen::SetBkColor(6);
  screen::OutTextXY(0, 0, "A");
  // Blank glyphs still fill their cell with the background, so the 8 x 8 cell appears in colour 6.
  EXPECT_EQ(LitBox(), (Box{0, 0, 7, 7}));
  for (const auto& [x, y] : Lit()) ASSERT_EQ(at(x, y), 6);

  // A stroke font whose table and stroke list run past the end.
  Clear();
  screen::SetBkColor(0);
  tm.fs().Put("STUB.BIN", {32, 0, 0, 0, 1, 0, 1, 0, 0, 0xF0, 0xFF});
  const std::uint16_t stub = screen::LoadFont("stub.bin");
  ASSERT_EQ(stub, 3);
  screen::SetTextStyle(stub, 0, 1);
  // The file is eleven bytes long, so the widths of 'A' and 'B' lie past its end and read as 0.
  EXPECT_EQ(screen::TextWidth("AB"), 0);
  // The zero character needs the counted constructor, since a literal starting with it would make
  // an empty string.
  screen::OutTextXY(10, 10, std::string(1, '\0') + "A");
  EXPECT_TRUE(Lit().empty());
}

TEST_F(TextTest, LoadFontRegistersTheFileOrGivesZero) {
  EXPECT_EQ(screen::LoadFont("missing.bin"), 0);
  EXPECT_EQ(screen::Graph.GraphError, screen::grInvalidFont);

  tm.fs().Put("EMPTY.BIN", {});
  EXPECT_EQ(screen::LoadFont("empty.bin"), 0);
  EXPECT_EQ(screen::Graph.GraphError, screen::grInvalidFont);

  // 2050 bytes is the full length of a bitmap font, 2 + 256 x 8, so it is the kind word of 0 that
  // gets this file refused.
  tm.fs().Put("WRONG.BIN", std::vector<std::uint8_t>(2050, 0));
  EXPECT_EQ(screen::LoadFont("wrong.bin"), 0);
  EXPECT_EQ(screen::Graph.GraphError, screen::grInvalidFont);
  EXPECT_EQ(tm.machine().heap.BlocksInUse(), 1u);  // a failed registration keeps its block

  testing_support::BitmapFontFixture font;
  // 81h sets bits 0 and 7, and with rows 0 and 7 that lights just the four corners of the cell.
  font.Glyph('q', {0x81, 0, 0, 0, 0, 0, 0, 0x81});
  tm.fs().Put("MINE.BIN", std::vector<std::uint8_t>(font.Data().begin(), font.Data().end()));
  const std::uint16_t slot = screen::LoadFont("mine.bin");
  ASSERT_EQ(slot, 2);
  screen::SetTextStyle(slot, 0, 1);
  screen::SetColor(1);
  screen::OutTextXY(0, 0, "q");
  EXPECT_EQ(Lit(), (Pixels{{0, 0}, {7, 0}, {0, 7}, {7, 7}}));

  // Selecting font 0, as after a failed load, keeps the font in use.
  screen::SetTextStyle(0, 0, 3);
  EXPECT_EQ(screen::Graph.GraphError, screen::grFontNotFound);
  // Still 8 high: the refused call's size 3 would have made it 24.
  EXPECT_EQ(screen::TextHeight("q"), 8);
}

}  // namespace
