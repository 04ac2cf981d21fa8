#include <algorithm>
#include <cstdint>

#include "platform/video.h"
#include "screen/ellipse_walk.h"
#include "screen/shapes.h"
#include "screen/vga_draw.h"
#include "screen/write_modes.h"

namespace screen {

namespace {

using detail::WithWriteMode;

std::int16_t Clamp16(int v) { return static_cast<std::int16_t>(std::clamp(v, -32768, 32767)); }

// A radius of 0: the solid line through the centre. The ends are kept inside
// the 16-bit range so that a long radius does not wrap; the line is upright or
// level, so the pixels on the screen are the same.
void DegenerateEllipse(int x, int y, int rx, int ry) {
  TemporarySolidLine solid;
  Line(Clamp16(x - rx), Clamp16(y - ry), Clamp16(x + rx), Clamp16(y + ry));
}

template <class Op>
void OutlinePixel(std::uint8_t* vram, int x, int y, std::uint8_t color) {
  if (x < 0 || y < 0 || x > kMaxX || y > kMaxY) return;
  Op::Put(vram[y * kBytesPerRow + x], color);
}

// The pixels of one walk point in the four quarters.
template <class Op>
void QuarterPixels(std::uint8_t* vram, int x, int y, int px, int py, std::uint8_t color) {
  OutlinePixel<Op>(vram, x - px, y - py, color);
  OutlinePixel<Op>(vram, x + px, y + py, color);
  if (px != 0 && py != 0) {
    OutlinePixel<Op>(vram, x - px, y + py, color);
    OutlinePixel<Op>(vram, x + px, y - py, color);
  }
}

// The len + 1 pixels from x (len may be negative: then they end at x).
void FillSpan(int x, int y, int len) {
  if (len < 0) {
    x += len;
    len = -len;
  }
  FillRun(x, x + len, y);
}

}  // namespace

void Circle(std::int16_t x, std::int16_t y, std::uint16_t r) {
  const auto product = static_cast<std::uint16_t>(r * Graph.AspectNum);
  Ellipse(x, y, r, static_cast<std::uint16_t>(product / Graph.AspectDen));
}

void Ellipse(std::int16_t x, std::int16_t y, std::uint16_t rx, std::uint16_t ry) {
  if (rx == 0 || ry == 0) {
    DegenerateEllipse(x, y, rx, ry);
    return;
  }
  std::uint8_t* vram = platform::VideoMemory();
  const std::uint8_t color = Graph.Color;
  WithWriteMode(Graph.WriteMode, [&](auto op) {
    using Op = decltype(op);
    WalkEllipse(rx, ry, [&](int px, int py) { QuarterPixels<Op>(vram, x, y, px, py, color); });
  });
}

void FillEllipse(std::int16_t x, std::int16_t y, std::uint16_t rx, std::uint16_t ry) {
  if (rx == 0 || ry == 0) {
    DegenerateEllipse(x, y, rx, ry);
    return;
  }
  std::uint8_t* vram = platform::VideoMemory();
  const std::uint8_t color = Graph.Color;
  WithWriteMode(Graph.WriteMode, [&](auto op) {
    using Op = decltype(op);
    // lx: the first px of the row last entered; ly: that row's py.
    int lx = 0, ly = 0;
    WalkEllipse(rx, ry, [&](int px, int py) {
      QuarterPixels<Op>(vram, x, y, px, py, color);
      if (py != ly) {
        if (lx != 0) {
          FillSpan(x - lx + 1, y - ly, 2 * (lx - 1));
          FillSpan(x - lx + 1, y + ly, 2 * (lx - 1));
        }
        lx = px;
        ly = py;
      }
    });
    FillSpan(x - lx + 1, y, 2 * (lx - 1));
  });
}

}  // namespace screen
