// The stroke font of the text pages: its alphabet and the strokes of each glyph.
// One copy, shared by the program's StrokeText and the text tools.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace formats {

// Positions 1 to 78, byte by byte in code page 862. A character's position is
// that of its first occurrence (L stands twice).
inline constexpr std::array<std::uint8_t, 78> kStrokeAlphabet = {
    // alef to tav
    0x80, 0x81, 0x82, 0x83, 0x84, 0x85, 0x86, 0x87, 0x88, 0x89, 0x8B, 0x8C, 0x8E, 0x90, 0x91, 0x92, 0x94, 0x96, 0x97,
    0x98, 0x99, 0x9A,
    // final kaf, mem, nun, pe, tsadi
    0x8A, 0x8D, 0x8F, 0x93, 0x95,
    // blank and signs
    ' ', '-', '.', ',', '!', '?', '"', ':', '%',
    // digits
    '1', '2', '3', '4', '5', '6', '7', '8', '9', '0',
    // more signs
    '=', '+', '(', ')', '/', '*', '\'',
    // Latin capitals, drawn with the selected font
    'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J', 'K', 'L', 'M', 'N', 'O', 'P', 'Q', 'L', 'R', 'T', 'S', 'X', 'Y',
    'Z', 'W'};

inline constexpr int kStrokeBlank = 28;
// Positions from here on are written with the selected font, not stroked.
inline constexpr int kStrokeFirstFontChar = 54;
inline constexpr int kStrokeCellWidth = 6;
inline constexpr int kStrokeCellHeight = 8;

// 1 to 78, or 0 for a character the alphabet lacks.
constexpr int StrokePosition(std::uint8_t ch) {
  for (std::size_t i = 0; i < kStrokeAlphabet.size(); ++i)
    if (kStrokeAlphabet[i] == ch) return static_cast<int>(i) + 1;
  return 0;
}

// A line from (x1, y1) to (x2, y2), or the single pixel (x1, y1) when dot is
// set; coordinates are offsets from the top left of the 6 x 8 cell.
struct Stroke {
  bool dot;
  std::int8_t x1, y1, x2, y2;
};

inline constexpr std::size_t kMaxStrokes = 9;

struct StrokeGlyph {
  std::uint8_t count;
  std::array<Stroke, kMaxStrokes> strokes;
};

namespace stroke_detail {
constexpr Stroke L(int a, int b, int c, int d) {
  return {false, static_cast<std::int8_t>(a), static_cast<std::int8_t>(b), static_cast<std::int8_t>(c),
          static_cast<std::int8_t>(d)};
}
constexpr Stroke D(int a, int b) {
  return {true, static_cast<std::int8_t>(a), static_cast<std::int8_t>(b), static_cast<std::int8_t>(a),
          static_cast<std::int8_t>(b)};
}
template <typename... S>
constexpr StrokeGlyph G(S... s) {
  return {static_cast<std::uint8_t>(sizeof...(s)), {s...}};
}
}  // namespace stroke_detail

// Index p holds the glyph of position p (1 to 53); index 0 and the blank are empty.
inline constexpr std::array<StrokeGlyph, kStrokeFirstFontChar> kStrokeGlyphs = [] {
  using stroke_detail::D;
  using stroke_detail::G;
  using stroke_detail::L;
  return std::array<StrokeGlyph, kStrokeFirstFontChar>{
      G(),
      /* 1 alef */ G(L(0, 1, 4, 6), D(4, 4), L(4, 1, 4, 3), D(2, 3), L(0, 3, 0, 6)),
      /* 2 bet */ G(L(0, 1, 3, 1), L(0, 6, 4, 6), L(3, 2, 3, 5)),
      /* 3 gimel */ G(L(2, 1, 4, 1), L(4, 2, 4, 6), L(3, 4, 4, 4), L(2, 4, 2, 6)),
      /* 4 dalet */ G(L(0, 1, 4, 1), L(3, 1, 3, 6)),
      /* 5 he */ G(L(0, 1, 4, 1), L(4, 2, 4, 6), L(0, 3, 0, 6)),
      /* 6 vav */ G(L(2, 1, 4, 1), L(4, 1, 4, 6)),
      /* 7 zayin */ G(L(0, 1, 4, 1), L(2, 1, 2, 3), L(2, 3, 4, 6)),
      /* 8 het */ G(L(0, 1, 4, 1), L(0, 1, 0, 6), L(4, 2, 4, 6)),
      /* 9 tet */ G(L(0, 1, 0, 6), L(0, 6, 3, 6), D(4, 5), L(4, 4, 4, 1), D(4, 1), L(3, 2, 3, 3)),
      /* 10 yod */ G(L(2, 1, 4, 1), L(4, 1, 4, 3)),
      /* 11 kaf */ G(L(0, 1, 4, 1), L(0, 6, 4, 6), L(4, 2, 4, 6)),
      /* 12 lamed */ G(L(0, 1, 4, 1), L(4, 2, 4, 5), L(4, 5, 2, 6), D(0, 0)),
      /* 13 mem */ G(L(0, 6, 0, 3), L(0, 3, 3, 1), L(3, 1, 4, 1), L(4, 2, 4, 6), L(4, 6, 3, 6), L(0, 1, 2, 2)),
      /* 14 nun */ G(L(3, 1, 4, 1), L(4, 2, 4, 6), L(2, 6, 4, 6)),
      /* 15 samekh */ G(L(0, 1, 4, 1), L(0, 1, 0, 4), L(4, 2, 4, 4), L(2, 6, 3, 6), D(1, 5), D(4, 5)),
      /* 16 ayin */ G(L(2, 1, 2, 6), L(4, 1, 4, 5), L(0, 6, 4, 6)),
      /* 17 pe */ G(L(0, 1, 4, 1), L(0, 6, 4, 6), L(4, 2, 4, 6), L(1, 1, 1, 3), L(1, 3, 2, 3)),
      /* 18 tsadi */ G(L(0, 6, 4, 6), L(0, 1, 4, 6), L(4, 1, 4, 3), D(4, 4)),
      /* 19 qof */ G(L(0, 1, 4, 1), L(4, 2, 4, 4), D(4, 4), L(2, 3, 2, 7)),
      /* 20 resh */ G(L(0, 1, 4, 1), L(4, 2, 4, 6)),
      /* 21 shin */ G(L(0, 1, 0, 5), L(2, 1, 2, 5), L(4, 1, 4, 5), L(0, 6, 4, 6)),
      /* 22 tav */ G(L(0, 1, 4, 1), L(1, 1, 1, 6), L(4, 2, 4, 6), D(0, 6)),
      /* 23 final kaf */ G(L(0, 1, 4, 1), L(4, 1, 3, 4), L(3, 4, 3, 7)),
      /* 24 final mem */ G(L(0, 1, 4, 1), L(4, 2, 4, 6), L(4, 6, 0, 6), L(0, 6, 0, 3), D(1, 2)),
      /* 25 final nun */ G(L(3, 1, 4, 1), L(4, 1, 4, 7)),
      /* 26 final pe */ G(L(1, 1, 4, 1), L(4, 2, 4, 7), L(2, 2, 2, 3), D(3, 3)),
      /* 27 final tsadi */ G(L(2, 1, 2, 7), L(4, 1, 4, 2), L(4, 3, 3, 4)),
      /* 28 blank */ G(),
      /* 29 - */ G(L(2, 3, 4, 3)),
      /* 30 . */ G(D(4, 6)),
      /* 31 , */ G(L(4, 5, 4, 6), D(3, 7)),
      /* 32 ! */ G(L(2, 1, 2, 4), D(2, 6)),
      /* 33 ? */ G(D(1, 2), L(2, 1, 3, 1), D(4, 2), L(3, 3, 3, 4), D(3, 6)),
      /* 34 " */ G(L(2, 0, 2, 2), L(4, 0, 4, 2)),
      /* 35 : */ G(D(4, 2), D(4, 4)),
      /* 36 % */ G(D(1, 1), D(1, 2), D(2, 1), D(2, 2), L(5, 1, 1, 6), D(4, 5), D(4, 6), D(4, 5), D(4, 6)),
      /* 37 1 */ G(L(2, 6, 6, 6), L(4, 5, 4, 1), L(4, 1, 2, 3)),
      /* 38 2 */ G(L(1, 1, 5, 1), L(1, 3, 5, 3), L(1, 6, 5, 6), L(5, 1, 5, 3), L(1, 3, 1, 6)),
      /* 39 3 */ G(L(1, 1, 5, 1), L(1, 3, 5, 3), L(1, 6, 5, 6), L(5, 1, 5, 6)),
      /* 40 4 */ G(L(1, 1, 1, 3), L(1, 3, 6, 3), L(6, 1, 6, 6)),
      /* 41 5 */ G(L(1, 1, 6, 1), L(1, 3, 6, 3), L(1, 6, 6, 6), L(1, 1, 1, 3), L(6, 3, 6, 6)),
      /* 42 6 */ G(L(1, 1, 6, 1), L(1, 3, 6, 3), L(1, 6, 6, 6), L(1, 1, 1, 6), L(6, 3, 6, 6)),
      /* 43 7 */ G(L(1, 1, 6, 1), L(6, 1, 3, 6)),
      /* 44 8 */ G(L(1, 1, 6, 1), L(1, 3, 6, 3), L(1, 6, 6, 6), L(1, 1, 1, 6), L(6, 1, 6, 6)),
      /* 45 9 */ G(L(1, 1, 6, 1), L(1, 3, 6, 3), L(6, 1, 6, 6), D(1, 2)),
      /* 46 0 */ G(L(2, 1, 5, 1), L(2, 6, 5, 6), L(1, 2, 1, 5), L(6, 2, 6, 5)),
      /* 47 = */ G(L(1, 2, 5, 2), L(1, 4, 5, 4)),
      /* 48 + */ G(L(2, 3, 6, 3), L(4, 1, 4, 5)),
      /* 49 ( */ G(L(3, 1, 2, 2), L(1, 3, 1, 4), L(2, 5, 3, 6)),
      /* 50 ) */ G(L(4, 1, 5, 2), L(6, 3, 6, 4), L(5, 5, 4, 6)),
      /* 51 / */ G(L(5, 1, 1, 6)),
      /* 52 * */ G(L(5, 1, 1, 5), L(1, 1, 5, 5), L(1, 3, 5, 3)),
      /* 53 ' */ G(L(4, 0, 4, 1), D(3, 2)),
  };
}();

// The columns a glyph's strokes reach, left and right, within its cell; a
// blank glyph reaches none (left above right).
struct GlyphColumns {
  int left;
  int right;
};

constexpr GlyphColumns ColumnsOf(const StrokeGlyph& g) {
  GlyphColumns c{kStrokeCellWidth, -1};
  for (std::size_t i = 0; i < g.count; ++i) {
    const Stroke& s = g.strokes[i];
    for (const int x : {int{s.x1}, int{s.x2}}) {
      c.left = x < c.left ? x : c.left;
      c.right = x > c.right ? x : c.right;
    }
  }
  return c;
}

// Labels in pictures set their letters as wide as they are drawn: one clear
// column between letters, three between words.
inline constexpr int kLabelLetterGap = 1;
inline constexpr int kLabelWordGap = 3;

// Where the cell of each glyph stands when a label sets the glyphs of
// `positions` (left to right) from its leftmost column x; a blank's cell is
// where the pen stood.
inline std::vector<long> LabelCells(const std::vector<int>& positions, long x) {
  std::vector<long> cells;
  long pen = x;
  for (const int p : positions) {
    const GlyphColumns c = p > 0 && p < kStrokeFirstFontChar ? ColumnsOf(kStrokeGlyphs[static_cast<std::size_t>(p)])
                                                             : GlyphColumns{kStrokeCellWidth, -1};
    if (c.right < c.left) {
      cells.push_back(pen);
      pen += kLabelWordGap - kLabelLetterGap;
      continue;
    }
    cells.push_back(pen - c.left);
    pen += c.right - c.left + 1 + kLabelLetterGap;
  }
  return cells;
}

}  // namespace formats
