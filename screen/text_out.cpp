// Text extents and text output in bitmap and stroke fonts.
#include <array>
#include <cstddef>

#include "platform/video.h"
#include "screen/font_bytes.h"
#include "screen/fonts.h"
#include "screen/vga_draw.h"
#include "screen/write_modes.h"

namespace screen {

namespace {

using detail::FontByte;
using detail::FontWord;

// Coordinates and sums are 16-bit and wrap as such.
std::int16_t Wrap(int v) { return static_cast<std::int16_t>(static_cast<std::uint16_t>(v)); }
std::uint16_t Word(unsigned v) { return static_cast<std::uint16_t>(v); }

std::uint16_t ScaleX(unsigned g) { return Word(Word(g * Text.StrokeXScale) / Text.StrokeXBase); }
std::uint16_t ScaleY(unsigned g) { return Word(Word(g * Text.StrokeYScale) / Text.StrokeYBase); }

std::uint8_t AdvanceOf(unsigned char ch) { return FontByte(Text.CurFontData, 8 + 3 * std::size_t{ch}); }
std::uint16_t StrokesOf(unsigned char ch) { return FontWord(Text.CurFontData, 9 + 3 * std::size_t{ch}); }

// A stroke pair: the point's design coordinates and its command bits.
struct StrokePair {
  unsigned gx, gy;
  bool high0, high1;
  bool IsEnd() const { return !high0 && !high1; }
};

StrokePair PairAt(std::size_t at) {
  const std::uint8_t b0 = FontByte(Text.CurFontData, at);
  const std::uint8_t b1 = FontByte(Text.CurFontData, at + 1);
  return {b0 & 0x7Fu, b1 & 0x7Fu, (b0 & 0x80) != 0, (b1 & 0x80) != 0};
}

// Largest of two extents compared as signed words.
std::uint16_t SignedMax(std::uint16_t a, std::uint16_t b) {
  return static_cast<std::int16_t>(b) > static_cast<std::int16_t>(a) ? b : a;
}

std::uint16_t StrokeGlyphHeight(unsigned char ch) {
  const std::uint16_t p = StrokesOf(ch);
  if (p == 0) return Text.StrokeYScale;
  std::uint16_t height = 0;
  for (std::size_t at = p;; at += 2) {
    const StrokePair pair = PairAt(at);
    height = SignedMax(height, ScaleY(pair.gy));
    if (pair.IsEnd()) return height;
  }
}

// The eight colours of a glyph row, leftmost first.
std::array<std::uint8_t, 8> RowColours(std::uint8_t bits) {
  std::array<std::uint8_t, 8> c{};
  for (std::size_t b = 0; b < 8; ++b) c[b] = (bits >> b) & 1 ? Graph.Color : Graph.BkColor;
  return c;
}

// A whole cell on the screen: no clipping and no wrapping.
template <class Op>
void BitmapCellOnScreen(Op, std::size_t glyph, int x, int y, int n, bool vertical) {
  std::uint8_t* vram = platform::VideoMemory();
  for (int r = 0; r < 8; ++r) {
    const auto colours = RowColours(FontByte(Text.CurFontData, glyph + static_cast<std::size_t>(r)));
    if (!vertical) {
      if (n == 1) {
        std::uint8_t* p = vram + (y + r) * kBytesPerRow + x;
        for (std::size_t b = 0; b < 8; ++b) Op::Put(p[b], colours[b]);
        continue;
      }
      // The row enlarged once, then put on each of its n screen rows.
      std::array<std::uint8_t, kBytesPerRow> wide;
      const int w = 8 * n;
      std::size_t k = 0;
      for (const std::uint8_t col : colours)
        for (int j = 0; j < n; ++j) wide[k++] = col;
      for (int i = 0; i < n; ++i) {
        std::uint8_t* p = vram + (y + r * n + i) * kBytesPerRow + x;
        for (int c = 0; c < w; ++c) Op::Put(p[c], wide[static_cast<std::size_t>(c)]);
      }
    } else {
      // Bit b of row r fills columns x + r n .. and rows y - b n upwards.
      for (int b = 0; b < 8; ++b) {
        const std::uint8_t col = colours[static_cast<std::size_t>(b)];
        for (int i = 0; i < n; ++i) {
          std::uint8_t* p = vram + (y - b * n - i) * kBytesPerRow + x + r * n;
          for (int j = 0; j < n; ++j) Op::Put(p[j], col);
        }
      }
    }
  }
}

// A cell partly or wholly off the screen: each pixel clipped, coordinates
// wrapping as 16-bit words.
template <class Op>
void BitmapCellClipped(Op, std::size_t glyph, std::int16_t x, std::int16_t y, int n, bool vertical) {
  std::uint8_t* vram = platform::VideoMemory();
  for (int r = 0; r < 8; ++r) {
    const auto colours = RowColours(FontByte(Text.CurFontData, glyph + static_cast<std::size_t>(r)));
    for (int b = 0; b < 8; ++b) {
      const std::uint8_t col = colours[static_cast<std::size_t>(b)];
      for (int i = 0; i < n; ++i) {
        const int py = vertical ? Wrap(y - b * n - i) : Wrap(y + r * n + i);
        if (py < 0 || py > kMaxY) continue;
        std::uint8_t* row = vram + py * kBytesPerRow;
        for (int j = 0; j < n; ++j) {
          const int px = vertical ? Wrap(x + r * n + j) : Wrap(x + b * n + j);
          if (px >= 0 && px <= kMaxX) Op::Put(row[px], col);
        }
      }
    }
  }
}

// One glyph of the bitmap font at (x, y); moves the place on to the next cell.
template <class Op>
void BitmapGlyph(Op op, unsigned char ch, std::int16_t& x, std::int16_t& y) {
  const int n = Text.CharSize;
  const bool vertical = Text.TextDirection != HorizDir;
  const std::size_t glyph = std::size_t{ch} * 8;
  const int top = vertical ? y - 8 * n + 1 : y;
  if (x >= 0 && top >= 0 && x + 8 * n - 1 <= kMaxX && top + 8 * n - 1 <= kMaxY) {
    BitmapCellOnScreen(op, glyph, x, y, n, vertical);
  } else {
    BitmapCellClipped(op, glyph, x, y, n, vertical);
  }
  if (vertical) {
    y = Wrap(y - 8 * n);
  } else {
    x = Wrap(x + 8 * n);
  }
}

// One glyph of the stroke font at (x, y); moves the place on by its width.
void StrokeGlyph(unsigned char ch, std::int16_t& x, std::int16_t& y) {
  const bool vertical = Text.TextDirection != HorizDir;
  const std::uint16_t p = StrokesOf(ch);
  if (p != 0) {
    // The pen starts at the cell's corner; glyphs begin with a move.
    std::int16_t pen_x = x;
    std::int16_t pen_y = y;
    for (std::size_t at = p;; at += 2) {
      const StrokePair pair = PairAt(at);
      if (pair.IsEnd()) break;
      if (!pair.high0) continue;
      const std::uint16_t sx = ScaleX(pair.gx);
      const std::uint16_t sy = ScaleY(pair.gy);
      const std::int16_t px = vertical ? Wrap(x + sy) : Wrap(x + sx);
      const std::int16_t py = vertical ? Wrap(y - sx) : Wrap(y + sy);
      if (pair.high1) Line(pen_x, pen_y, px, py);
      pen_x = px;
      pen_y = py;
    }
  }
  const std::uint16_t advance = ScaleX(AdvanceOf(ch));
  if (vertical) {
    y = Wrap(y - advance);
  } else {
    x = Wrap(x + advance);
  }
}

}  // namespace

std::uint16_t TextWidth(std::string_view s) {
  if (!Text.FontIsStroke) return Word(static_cast<unsigned>(s.size()) * Text.CharSize * 8u);
  std::uint16_t width = 0;
  for (const char c : s) width = Word(width + ScaleX(AdvanceOf(static_cast<unsigned char>(c))));
  return width;
}

std::uint16_t TextHeight(std::string_view s) {
  if (!Text.FontIsStroke) return Word(Text.CharSize * 8u);
  std::uint16_t height = 0;
  for (const char c : s) height = SignedMax(height, StrokeGlyphHeight(static_cast<unsigned char>(c)));
  return height;
}

void OutTextXY(std::int16_t x, std::int16_t y, std::string_view s) {
  if (Text.TextDirection == HorizDir) {
    if (Text.HorizJustify == CenterText) x = Wrap(x - TextWidth(s) / 2);
    if (Text.HorizJustify == RightText) x = Wrap(x - TextWidth(s));
    if (Text.VertJustify == BottomText) y = Wrap(y - TextHeight(s));
    if (Text.VertJustify == CenterText) y = Wrap(y - TextHeight(s) / 2);
  } else {
    if (Text.HorizJustify == CenterText) y = Wrap(y + TextWidth(s) / 2);
    if (Text.HorizJustify == RightText) y = Wrap(y + TextWidth(s));
    if (Text.VertJustify == BottomText) x = Wrap(x - TextHeight(s));
    if (Text.VertJustify == CenterText) x = Wrap(x - TextHeight(s) / 2);
  }
  if (s.empty()) return;
  if (Text.FontIsStroke) {
    const TemporarySolidLine solid;
    for (const char c : s) StrokeGlyph(static_cast<unsigned char>(c), x, y);
    return;
  }
  detail::WithWriteMode(Graph.WriteMode, [&](auto op) {
    for (const char c : s) BitmapGlyph(op, static_cast<unsigned char>(c), x, y);
  });
}

void OutText(std::string_view s) {
  OutTextXY(Graph.CurX, Graph.CurY, s);
  const std::uint16_t w = TextWidth(s);
  if (Text.TextDirection == HorizDir) {
    if (Text.HorizJustify == LeftText) Graph.CurX = Wrap(Graph.CurX + w);
    if (Text.HorizJustify == RightText) Graph.CurX = Wrap(Graph.CurX - w);
  } else {
    if (Text.HorizJustify == LeftText) Graph.CurY = Wrap(Graph.CurY - w);
    if (Text.HorizJustify == RightText) Graph.CurY = Wrap(Graph.CurY + w);
  }
}

}  // namespace screen
