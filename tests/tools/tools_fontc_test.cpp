/*
 * Checks the bitmap font compiler and the shipped Hebrew font. Small sources go through
 * tools::CompileBitmapFont, which yields either font bytes or an error with a line and a message;
 * one compiled font is then loaded by the screen code and its pixels read back from video memory.
 * The Hebrew tests start from the font file on disk instead, first looking at its raw bytes and
 * then at the letters as drawn. Both drawing tests need a TestMachine, a loaded font, a text style
 * and a colour before any text goes out.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "screen/fonts.h"
#include "screen/vga_draw.h"
#include "tests/test_machine.h"
#include "tools/fontc/font_source.h"

namespace {

// The leftmost character of a row is bit 0, so "..###..." sets bits 2, 3 and 4 and compiles to
// 0x1C. The tests below rely on these eight rows both as bytes and as drawn pixels.
const std::string kGlyphA =
    "glyph 41 A\n"
    "..###...\n"
    ".##.##..\n"
    "##...##.\n"
    "##...##.\n"
    "#######.\n"
    "##...##.\n"
    "##...##.\n"
    "........\n";

TEST(FontCompiler, CompilesRowsInBitOrder) {
  // A comment, blank lines, a CR and trailing blanks are passed over.
  std::string rows;
  // Glyph 80 has two rows of its own in the source; these six bring it to the eight a glyph must
  // have.
  for (int i = 0; i < 6; ++i) rows += "........\n";
  const tools::CompiledFont font =
      tools::CompileBitmapFont("; a comment\n\n" + kGlyphA + "\nglyph 80 alef\r\n" + "########  \n#.......\n" + rows);
  ASSERT_FALSE(font.error) << font.error->line << ": " << font.error->message;
  // Two header bytes and 256 glyphs of 8 bytes each: 2 + 2048 = 2050, however few glyphs the
  // source draws.
  ASSERT_EQ(font.bytes.size(), 2050u);
  EXPECT_EQ(font.bytes[0], 16);
  EXPECT_EQ(font.bytes[1], 0);
  // Glyph 41 starts at 2 + 0x41 * 8 = 522 and ends before 530. Its third row, "##...##.", sets
  // bits 0, 1, 5 and 6, which is 0x63.
  const std::vector<std::uint8_t> a(font.bytes.begin() + 2 + 0x41 * 8, font.bytes.begin() + 10 + 0x41 * 8);
  EXPECT_EQ(a, (std::vector<std::uint8_t>{0x1C, 0x36, 0x63, 0x63, 0x7F, 0x63, 0x63, 0x00}));
  // The full row keeps all eight bits although blanks follow it, and the row with only its
  // leftmost pixel set gives 0x01, not 0x80.
  EXPECT_EQ(font.bytes[2 + 0x80 * 8], 0xFF);
  EXPECT_EQ(font.bytes[3 + 0x80 * 8], 0x01);
  // Codes not drawn are blank.
  for (int code : {0x00, 0x20, 0x42, 0x7F, 0xFF})
    for (int r = 0; r < 8; ++r) EXPECT_EQ(font.bytes[static_cast<std::size_t>(2 + code * 8 + r)], 0) << code;
}

TEST(FontCompiler, RefusesBadSources) {
  const std::string eight_rows = "........\n........\n........\n........\n........\n........\n........\n........\n";
  struct Case {
    std::string source;
    int line;
    std::string says;
  };
  const std::vector<Case> cases = {
      {"glyph 41\n.......\n", 2, "row 1 of glyph 41 has 7 pixels, not 8"},
      {"glyph 41\n........\n.........\n", 3, "row 2 of glyph 41 has 9 pixels, not 8"},
      {"glyph 41\n........\n........\n...x....\n", 4, "row 3 of glyph 41 holds 'x'"},
      {"glyph 41\n...##...\n\n", 3, "glyph 41 (line 1) has 1 rows, not 8"},
      {"glyph 41\n...##...\n...##...", 3, "glyph 41 (line 1) has 2 rows, not 8"},
      {"glyph 41\n" + eight_rows + "........\n", 10, "a row of pixels outside a glyph"},
      {"glyph 41\n" + eight_rows + "glyph 41\n" + eight_rows, 10, "glyph 41 is drawn twice"},
      {"glyph 100\n" + eight_rows, 1, "\"100\" is not a code from 00 to FF"},
      {"glyph 4G\n" + eight_rows, 1, "\"4G\" is not a code from 00 to FF"},
      {"glyph\n" + eight_rows, 1, "a glyph line is"},
      {"glyphs 41\n" + eight_rows, 1, "a glyph line is"},
      {"letter 41\n" + eight_rows, 1, "expected \"glyph XX name\""},
  };
  for (const Case& c : cases) {
    const tools::CompiledFont font = tools::CompileBitmapFont(c.source);
    // The loop must stop here if there is no error, because the next lines read through it.
    ASSERT_TRUE(font.error) << c.source;
    EXPECT_EQ(font.error->line, c.line) << c.source;
    EXPECT_NE(font.error->message.find(c.says), std::string::npos) << font.error->message;
    // A refused source gives no bytes at all, not the glyphs compiled before the fault.
    EXPECT_TRUE(font.bytes.empty());
  }
}

TEST(FontCompiler, CompiledFontLoadsAndDrawsItsRows) {
  testing_support::TestMachine tm;
  const tools::CompiledFont font = tools::CompileBitmapFont(kGlyphA);
  ASSERT_FALSE(font.error);
  tm.fs().Put("ROUND.BIN", font.bytes);
  const std::uint16_t slot = screen::LoadFont("round.bin");
  ASSERT_EQ(slot, 2);
  // Size 2 turns each font pixel into a 2 x 2 block, so the 8 x 8 glyph covers 16 x 16 on the
  // screen.
  screen::SetTextStyle(slot, 0, 2);
  screen::SetColor(11);
  screen::OutTextXY(0, 0, "A");
  const std::vector<std::string> rows = {"..###...", ".##.##..", "##...##.", "##...##.",
                                         "#######.", "##...##.", "##...##.", "........"};
  // Halving the screen position finds the font pixel behind it: (5, 1) comes from column 2 of row
  // 0, a '#', so byte 1 * 320 + 5 = 325 must hold 11.
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x)
      ASSERT_EQ(tm.machine().vga.memory[static_cast<std::size_t>(y * 320 + x)],
                rows[static_cast<std::size_t>(y / 2)][static_cast<std::size_t>(x / 2)] == '#' ? 11 : 0)
          << x << "," << y;
}

// A file that cannot be opened reads as an empty vector, so callers check for 2050 bytes before
// they index into it.
std::vector<std::uint8_t> ShippedHebrewFont() {
  std::ifstream in(std::string(ANATOMY_DATA) + "/Hebrew.bin", std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The shipped font: every letter the texts use has a glyph of its own.
TEST(HebrewFont, CoversTheLettersDigitsAndPunctuation) {
  const std::vector<std::uint8_t> bytes = ShippedHebrewFont();
  ASSERT_EQ(bytes.size(), 2050u) << "Hebrew.bin is not in the data";
  ASSERT_EQ(bytes[0] | bytes[1] << 8, screen::kBitmapFontKind);
  std::vector<int> codes;
  for (int c = 0x80; c <= 0x9A; ++c) codes.push_back(c);
  for (const char c : std::string("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz<>.,-:()\"'!?/+=%"))
    codes.push_back(static_cast<unsigned char>(c));
  // Holds the glyphs met so far; insert reports false in `second` when the same eight bytes are
  // already there under another code.
  std::set<std::vector<std::uint8_t>> seen;
  for (const int code : codes) {
    const std::vector<std::uint8_t> glyph(bytes.begin() + 2 + code * 8, bytes.begin() + 10 + code * 8);
    EXPECT_NE(glyph, std::vector<std::uint8_t>(8, 0)) << "code " << code << " is blank";
    EXPECT_TRUE(seen.insert(glyph).second) << "code " << code << " repeats a glyph";
    // Column 7 parts one character from the next; a Hebrew letter leaves
    // column 6 clear too, so that a line ends with a margin at every size.
    const std::uint8_t clear = code >= 0x80 ? 0xC0 : 0x80;
    for (const std::uint8_t row : glyph) EXPECT_EQ(row & clear, 0) << "code " << code;
  }
  // The space is the one character here that must be blank, so it is checked apart from the codes
  // above, which must not be.
  for (int r = 0; r < 8; ++r) EXPECT_EQ(bytes[static_cast<std::size_t>(2 + 0x20 * 8 + r)], 0);
}

// The pixels a glyph lights when drawn at a size, relative to its cell.
using GlyphPixels = std::set<std::pair<int, int>>;

// Uses the font, size and colour set beforehand. The colour must not be 0, since any other value
// counts as lit, and `size` must match the text style or the scan covers the wrong area. The
// screen is cleared first so that no earlier glyph is counted.
GlyphPixels DrawnGlyph(testing_support::TestMachine& tm, std::uint8_t code, int size) {
  screen::ClearScreen();
  screen::OutTextXY(0, 0, std::string(1, static_cast<char>(code)));
  GlyphPixels lit;
  for (int y = 0; y < 8 * size; ++y)
    for (int x = 0; x < 8 * size; ++x)
      if (tm.machine().vga.memory[static_cast<std::size_t>(y * 320 + x)] != 0) lit.insert({x, y});
  return lit;
}

// How many pixels two glyphs differ by when the second may stand up to one
// font pixel off in either direction, as a reader's eye forgives.
int ShiftedDistance(const GlyphPixels& a, const GlyphPixels& b, int size) {
  // The worst case, two glyphs with no pixel in common; any overlap at some shift brings it down.
  int best = static_cast<int>(a.size() + b.size());
  // One font pixel is `size` screen pixels, and the shift moves by single screen pixels: size 2
  // tries -2 to 2 each way, 25 places.
  for (int dy = -size; dy <= size; ++dy)
    for (int dx = -size; dx <= size; ++dx) {
      // Counts the pixels of b that miss a once moved, then the pixels of a that miss b when moved
      // back. With a = {(0,0), (1,0)} and b = {(1,0), (2,0)} the count is 2 unshifted, but 0 at dx
      // = -1.
      int differ = 0;
      for (const auto& [x, y] : b) differ += a.count({x + dx, y + dy}) ? 0 : 1;
      for (const auto& [x, y] : a) differ += b.count({x - dx, y - dy}) ? 0 : 1;
      best = std::min(best, differ);
    }
  return best;
}

// The 27 letters (finals among them) must not be taken for one another at
// any size a caption uses: dalet and zayin once differed only by where the
// stem stood, and a word read as another.
TEST(HebrewFont, LettersStayApartAtEverySize) {
  const std::vector<std::uint8_t> bytes = ShippedHebrewFont();
  ASSERT_EQ(bytes.size(), 2050u) << "Hebrew.bin is not in the data";
  testing_support::TestMachine tm;
  tm.fs().Put("HEBREW.BIN", bytes);
  const std::uint16_t slot = screen::LoadFont("hebrew.bin");
  ASSERT_NE(slot, 0);
  screen::SetColor(15);
  // Counted in font pixels. Each covers size * size screen pixels, so the limit grows from 4 at
  // size 1 to 64 at size 4.
  constexpr int kMinFontPixels = 4;
  for (int size = 1; size <= 4; ++size) {
    screen::SetTextStyle(slot, 0, static_cast<std::uint16_t>(size));
    std::vector<GlyphPixels> letters;
    for (int code = 0x80; code <= 0x9A; ++code)
      letters.push_back(DrawnGlyph(tm, static_cast<std::uint8_t>(code), size));
    // Starting j after i compares each pair once, 27 * 26 / 2 = 351 pairs a size; the distance is
    // the same either way round.
    for (std::size_t i = 0; i < letters.size(); ++i)
      for (std::size_t j = i + 1; j < letters.size(); ++j)
        EXPECT_GE(ShiftedDistance(letters[i], letters[j], size), kMinFontPixels * size * size)
            << "letters " << std::hex << 0x80 + i << " and " << 0x80 + j << " at size " << std::dec << size;
  }
}

}  // namespace
