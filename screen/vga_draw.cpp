/*
 * Draws pixels, lines, rectangles, pattern fills and image blocks straight into 256-colour video
 * memory, one byte per pixel. Colours, patterns, write mode, current position and the last error
 * are shared through Graph, so a setter affects all later drawing that reads its field. Lines and
 * rectangles pass through StyledPixelWith, bars and runs through FillRowWithPattern. WithWriteMode
 * turns the mode number into a pixel operation once per shape or row, outside the inner loops.
 * InitVga has to succeed before anything is drawn, and CloseVga returns to the text mode it saved.
 */
#include "screen/vga_draw.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <type_traits>

#include "platform/power_on.h"
#include "platform/video.h"
#include "screen/fonts.h"
#include "screen/write_modes.h"

namespace screen {

DrawState Graph;

namespace {
const platform::PowerOnValues kPowerOn(1, "screen/vga_draw", Graph);
}  // namespace

namespace {

using detail::WithWriteMode;

constexpr std::array<std::uint16_t, 4> kLinePatterns = {0xFFFF, 0xCCCC, 0xFC78, 0xF8F8};

constexpr std::array<std::array<std::uint8_t, 8>, 12> kFillPatterns = {{
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},
    {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
    {0xFF, 0xFF, 0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00},
    {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01},
    {0x07, 0x83, 0xC1, 0xE0, 0x70, 0x38, 0x1C, 0x0E},
    {0x0F, 0x1E, 0x3C, 0x78, 0xF0, 0xE1, 0xC3, 0x87},
    {0xA5, 0x4B, 0x96, 0x2D, 0x5A, 0xB4, 0x69, 0xD2},
    {0xFF, 0x11, 0x11, 0x11, 0xFF, 0x11, 0x11, 0x11},
    {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81},
    {0x33, 0xCC, 0x33, 0xCC, 0x33, 0xCC, 0x33, 0xCC},
    {0x01, 0x00, 0x10, 0x00, 0x01, 0x00, 0x10, 0x00},
    {0x11, 0x00, 0x44, 0x00, 0x11, 0x00, 0x44, 0x00},
}};

bool OnScreen(int x, int y) { return x >= 0 && y >= 0 && x <= kMaxX && y <= kMaxY; }

std::uint8_t* Vram() { return platform::VideoMemory(); }

// The eight colours of one pattern row, left pixel first.
std::array<std::uint8_t, 8> PatternRow(int row) {
  std::array<std::uint8_t, 8> c{};
  // Masking with 7 repeats the pattern every eight rows, so any non-negative screen row can be
  // passed in.
  const std::uint8_t bits = Graph.FillPattern[static_cast<std::size_t>(row & 7)];
  for (int i = 0; i < 8; ++i) c[static_cast<std::size_t>(i)] = (bits >> i) & 1 ? Graph.FillColor : Graph.BkColor;
  return c;
}

// Puts one step of a line: Thickness pixels across its direction, side by side on a steep line and
// stacked on a flat one. Thickness 3 covers offsets -1 to 1, and thickness 4 covers -2 to 1.
// SteepLine must be set beforehand.
template <class Op>
void StyledPixelWith(Op, int x, int y) {
  const int h = Graph.Thickness / 2;
  // The count picks the pattern bit, lowest first: at count 18 it is bit 2. A clear bit paints the
  // background colour instead of leaving a gap.
  const std::uint8_t col = (Graph.LinePattern >> (Graph.LinePixelCount % 16)) & 1 ? Graph.Color : Graph.BkColor;
  std::uint8_t* v = Vram();
  for (int k = 0; k < Graph.Thickness; ++k) {
    const int px = Graph.SteepLine ? x - h + k : x;
    const int py = Graph.SteepLine ? y : y - h + k;
    if (OnScreen(px, py)) Op::Put(v[py * kBytesPerRow + px], col);
  }
  // Counts steps that fall off the screen too, so a clipped line keeps its dashes in the same
  // places.
  Graph.LinePixelCount++;
}

// Colours are chosen by screen column, not by distance from x1, so neighbouring runs join without
// a break in the pattern. The caller has already clipped x1 and x2.
template <class Op>
void RunRow(Op, std::uint8_t* row, int x1, int x2, const std::array<std::uint8_t, 8>& colours) {
  for (int x = x1; x <= x2; ++x) Op::Put(row[x], colours[static_cast<std::size_t>(x & 7)]);
}

// The pattern row is separate from y because Bar and FillRun choose it differently.
void FillRowWithPattern(int x1, int x2, int y, int pattern_row) {
  x1 = std::max(x1, 0);
  x2 = std::min(x2, kMaxX);
  if (y < 0 || y > kMaxY || x1 > x2) return;
  const auto colours = PatternRow(pattern_row);
  std::uint8_t* row = Vram() + y * kBytesPerRow;
  if (Graph.WriteMode == CopyPut) {
    // Lay the eight colours out once, then copy them in 8-byte strides.
    std::array<std::uint8_t, 16> twice{};
    for (std::size_t i = 0; i < 16; ++i) twice[i] = colours[i & 7];
    int x = x1;
    // Single pixels lead up to a column divisible by 8, where the stride's first colour belongs.
    // For columns 5 to 20 this loop writes 5 to 7, one stride writes 8 to 15, and the last loop
    // writes 16 to 20.
    for (; x <= x2 && (x & 7); ++x) row[x] = colours[static_cast<std::size_t>(x & 7)];
    for (; x + 7 <= x2; x += 8) std::memcpy(row + x, twice.data(), 8);
    for (; x <= x2; ++x) row[x] = colours[static_cast<std::size_t>(x & 7)];
    return;
  }
  WithWriteMode(Graph.WriteMode, [&](auto op) { RunRow(op, row, x1, x2, colours); });
}

}  // namespace

void WritePixel(int x, int y, std::uint8_t color) {
  if (!OnScreen(x, y)) return;
  std::uint8_t& p = Vram()[y * kBytesPerRow + x];
  WithWriteMode(Graph.WriteMode, [&](auto op) { decltype(op)::Put(p, color); });
}

void StyledPixel(int x, int y) {
  WithWriteMode(Graph.WriteMode, [&](auto op) { StyledPixelWith(op, x, y); });
}

// Shares the alignment of FillRun: row y & 7 and bit x & 7 of the pattern, so pixels filled singly
// match those filled in runs.
void FillPixel(int x, int y) {
  if (!OnScreen(x, y)) return;
  const std::uint8_t bits = Graph.FillPattern[static_cast<std::size_t>(y & 7)];
  WritePixel(x, y, (bits >> (x & 7)) & 1 ? Graph.FillColor : Graph.BkColor);
}

void FillRun(int x1, int x2, int y) { FillRowWithPattern(x1, x2, y, y); }

void InitVga() {
  // The BIOS answers 0x1A when it supports this VGA call; with any other answer the video mode is
  // left alone.
  if (platform::video_bios::DisplayCombination() != 0x1A) {
    Graph.GraphError = grNotDetected;
    return;
  }
  Graph.GraphError = grOk;
  // Must be read before the mode changes, since CloseVga returns to it.
  Graph.SavedTextMode = platform::video_bios::GetMode();
  platform::video_bios::SetMode(platform::kModeVga256);
}

void CloseVga() {
  // Turns the BIOS's default palette loading on first, so that the mode change below also resets
  // the colours.
  platform::video_bios::DefaultPaletteLoading(0);
  platform::video_bios::SetMode(Graph.SavedTextMode);
}

void ClearScreen() {
  Graph.CurX = 0;
  Graph.CurY = 0;
  // Fills the whole video segment, beyond the visible rows too, and ignores the write mode.
  std::memset(Vram(), Graph.BkColor, platform::kVideoSegmentSize);
}

void SetColor(std::uint8_t color) { Graph.Color = color; }
std::uint16_t GetColor() { return Graph.Color; }
void SetBkColor(std::uint8_t color) { Graph.BkColor = color; }
std::uint8_t GetBkColor() { return Graph.BkColor; }

// A rejected mode leaves the current one in force and reports through GraphError only.
void SetWriteMode(std::uint16_t mode) {
  if (mode > SkipZeroPut) {
    Graph.GraphError = grInvalidMode;
    return;
  }
  Graph.GraphError = grOk;
  Graph.WriteMode = mode;
}

std::uint16_t GetWriteMode() { return Graph.WriteMode; }

void SetFillStyle(std::uint16_t pattern, std::uint8_t color) {
  if (pattern > 12) {
    Graph.GraphError = grInvalidFillPattern;
    return;
  }
  Graph.FillColor = color;
  Graph.GraphError = grOk;
  Graph.FillPatternNo = pattern;
  // Pattern 12 has no table entry: it is accepted and keeps the eight bytes already in
  // Graph.FillPattern, so a custom pattern can be used.
  if (pattern < 12) Graph.FillPattern = kFillPatterns[pattern];
}

// Styles 0 to 3 ignore the pattern argument and style 4 uses it. A thickness of 0 keeps the
// current one. Resetting the count starts the next line at bit 0.
void SetLineStyle(std::uint16_t style, std::uint16_t pattern, std::uint16_t thickness) {
  if (style > 4) {
    Graph.GraphError = grInvalidLineStyle;
    return;
  }
  Graph.GraphError = grOk;
  Graph.LineStyle = style;
  Graph.LinePattern = style < 4 ? kLinePatterns[style] : pattern;
  if (thickness != 0) Graph.Thickness = thickness;
  Graph.LinePixelCount = 0;
}

void MoveTo(std::int16_t x, std::int16_t y) {
  Graph.CurX = x;
  Graph.CurY = y;
}

void LineTo(std::int16_t x, std::int16_t y) {
  Line(Graph.CurX, Graph.CurY, x, y);
  Graph.CurX = x;
  Graph.CurY = y;
}

// Steps along the longer axis and lets the error term e decide when to step the shorter one as
// well, drawing both end points. From (0,0) to (5,2), e starts at -1 and the points are (0,0),
// (1,0), (2,1), (3,1), (4,2), (5,2). Equal points give one step. Clipping is left to each pixel.
void Line(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2) {
  const int dx = std::abs(x2 - x1), sx = x2 >= x1 ? 1 : -1;
  const int dy = std::abs(y2 - y1), sy = y2 >= y1 ? 1 : -1;
  const bool x_major = dx >= dy;
  Graph.SteepLine = !x_major;
  const int major = x_major ? dx : dy, minor = x_major ? dy : dx;
  WithWriteMode(Graph.WriteMode, [&](auto op) {
    int e = 2 * minor - major;
    int x = x1, y = y1;
    for (int i = 0; i <= major; ++i) {
      StyledPixelWith(op, x, y);
      if (i == major) break;
      if (e >= 0) {
        x += sx;
        y += sy;
        e += 2 * minor - 2 * major;
      } else {
        if (x_major) {
          x += sx;
        } else {
          y += sy;
        }
        e += 2 * minor;
      }
    }
  });
}

void PutPixel(std::int16_t x, std::int16_t y, std::uint8_t color) { WritePixel(x, y, color); }

// Off the screen the answer is 0, the same as for a pixel of colour 0.
std::uint8_t GetPixel(std::int16_t x, std::int16_t y) {
  if (!OnScreen(x, y)) return 0;
  return Vram()[y * kBytesPerRow + x];
}

// The sides leave out the corner rows, so with thickness 1 each pixel is put once, which matters
// when a write mode combines with the old pixel. Corners (0,0) and (3,2) give 4 + 1 + 1 + 4
// pixels. The line pattern runs on from side to side.
void Rectangle(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  WithWriteMode(Graph.WriteMode, [&](auto op) {
    Graph.SteepLine = false;
    for (int x = x2; x >= x1; --x) StyledPixelWith(op, x, y1);
    if (y1 + 1 < y2) {
      Graph.SteepLine = true;
      for (int y = y2 - 1; y >= y1 + 1; --y) StyledPixelWith(op, x2, y);
      if (x1 != x2) {
        for (int y = y2 - 1; y >= y1 + 1; --y) StyledPixelWith(op, x1, y);
      }
    }
    if (y1 != y2) {
      Graph.SteepLine = false;
      for (int x = x2; x >= x1; --x) StyledPixelWith(op, x, y2);
    }
  });
}

void Bar(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2) {
  int l = std::min(x1, x2), r = std::max(x1, x2);
  int t = std::min(y1, y2), b = std::max(y1, y2);
  l = std::max(l, 0);
  t = std::max(t, 0);
  r = std::min(r, kMaxX);
  b = std::min(b, kMaxY);
  if (l > r || t > b) return;
  // With every pattern bit set and plain copying, neither the background colour nor the old pixels
  // matter, so whole rows can be set at once.
  const bool solid = Graph.WriteMode == CopyPut && std::all_of(Graph.FillPattern.begin(), Graph.FillPattern.end(),
                                                               [](std::uint8_t v) { return v == 0xFF; });
  for (int y = t; y <= b; ++y) {
    if (solid) {
      std::memset(Vram() + y * kBytesPerRow + l, Graph.FillColor, static_cast<std::size_t>(r - l + 1));
    } else {
      // Pattern rows are taken one further on than in FillRun: screen row 7 uses pattern row 0
      // here.
      FillRowWithPattern(l, r, y, y + 1);
    }
  }
}

std::uint16_t ImageSize(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2) {
  Graph.GraphError = grOk;
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  const std::uint32_t w = static_cast<std::uint32_t>(x2 - x1 + 1), h = static_cast<std::uint32_t>(y2 - y1 + 1);
  // Four header bytes plus one byte per pixel: 10 by 5 needs 54. Only the low 16 bits are
  // returned, so 256 by 256 gives 4.
  return static_cast<std::uint16_t>(w * h + 4);
}

namespace {
std::uint16_t ReadWord(std::span<const std::uint8_t> b, std::size_t at) {
  return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}
}  // namespace

// Writes width and height as low-byte-first words, then the pixels row by row. A short buffer
// stops the copy, but the header still gives the full size.
void GetImage(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2, std::span<std::uint8_t> buf) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  const std::uint16_t w = static_cast<std::uint16_t>(x2 - x1 + 1), h = static_cast<std::uint16_t>(y2 - y1 + 1);
  if (buf.size() < 4) return;
  buf[0] = static_cast<std::uint8_t>(w);
  buf[1] = static_cast<std::uint8_t>(w >> 8);
  buf[2] = static_cast<std::uint8_t>(h);
  buf[3] = static_cast<std::uint8_t>(h >> 8);
  const std::uint8_t* v = Vram();
  std::size_t out = 4;
  for (int row = 0; row < h; ++row) {
    for (int col = 0; col < w; ++col) {
      if (out >= buf.size()) return;
      // The offset wraps at 16 bits, so a negative sum becomes an offset near the top of the
      // range.
      const auto offset = static_cast<std::uint16_t>((y1 + row) * kBytesPerRow + x1 + col);
      buf[out++] = v[offset];
    }
  }
}

// Only the bottom edge is clipped: a block whose corner is off the screen, or which is too wide
// for the columns left, is not drawn at all. The mode is the argument, not Graph.WriteMode.
void PutImage(std::int16_t x, std::int16_t y, std::span<const std::uint8_t> buf, std::uint8_t mode) {
  if (buf.size() < 4) return;
  if (y < 0 || y > kMaxY || x < 0 || x > kMaxX) return;
  const std::size_t w = ReadWord(buf, 0);
  std::size_t rows = ReadWord(buf, 2);
  if (w > static_cast<std::size_t>(kMaxX - x + 1)) return;
  rows = std::min(rows, static_cast<std::size_t>(kMaxY - y + 1));
  // Has to come before the division by w below.
  if (w == 0) return;
  // A block shorter than its header says draws the rows it holds.
  rows = std::min(rows, (buf.size() - 4) / w);
  std::uint8_t* v = Vram();
  WithWriteMode(mode, [&](auto op) {
    using Op = decltype(op);
    for (std::size_t r = 0; r < rows; ++r) {
      const std::uint8_t* src = buf.data() + 4 + r * w;
      std::uint8_t* dst = v + (static_cast<std::size_t>(y) + r) * kBytesPerRow + static_cast<std::size_t>(x);
      if constexpr (std::is_same_v<Op, detail::OpCopy>) {
        std::memcpy(dst, src, w);
      } else {
        for (std::size_t i = 0; i < w; ++i) Op::Put(dst[i], src[i]);
      }
    }
  });
}

std::uint8_t ImagePixel(std::span<const std::uint8_t> buf, std::uint16_t x, std::uint16_t y) {
  if (buf.size() < 4) return 0;
  // With width 10, pixel (3, 2) is byte 4 + 20 + 3 = 27.
  const std::size_t at = 4 + std::size_t{y} * ReadWord(buf, 0) + x;
  return at < buf.size() ? buf[at] : 0;
}

// Stroke text holds one of these so that glyphs are drawn solid and thin whatever the line style.
// Sixteen bits of the count are enough, because the pattern repeats every 16 steps.
TemporarySolidLine::TemporarySolidLine()
    : style_(Graph.LineStyle),
      pattern_(Graph.LinePattern),
      thickness_(Graph.Thickness),
      count_low_(static_cast<std::uint16_t>(Graph.LinePixelCount)) {
  Graph.LineStyle = 0;
  Graph.LinePattern = 0xFFFF;
  Graph.Thickness = 1;
  Graph.LinePixelCount = 0;
}

// Writes the fields back directly, as SetLineStyle would restart the pattern count.
TemporarySolidLine::~TemporarySolidLine() {
  Graph.LineStyle = style_;
  Graph.LinePattern = pattern_;
  Graph.Thickness = thickness_;
  Graph.LinePixelCount = count_low_;
}

}  // namespace screen
