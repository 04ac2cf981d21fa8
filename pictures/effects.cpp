/*
 * Applies colour effects, copies and gradient fills to the screen's pixels. The area effects read
 * a pixel as RGB, change its components in the range 0 to 63 and write back the nearest palette
 * index, so results are limited to the colours of CurPalette. The copying effects first capture
 * their source, which lets the target overlap it, and draw nothing if the capture fails. The
 * gradients interpolate between two palette entries, and those built on Span look colours up
 * through the shared cache. Box corners may come in either order in the area effects.
 */
#include "pictures/effects.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

#include "pictures/colour.h"
#include "pictures/picture.h"
#include "platform/dos.h"
#include "platform/heap.h"
#include "screen/box.h"
#include "screen/ellipse_walk.h"
#include "screen/shapes.h"
#include "screen/vga_draw.h"

namespace pictures {

namespace {

// Components are int so that sums, differences and values beyond 63 survive until Write clamps
// them.
struct Rgb {
  int c[3];
};

Rgb Read(int x, int y) {
  std::uint8_t r, g, b;
  PixelRGB(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), r, g, b);
  return {{r, g, b}};
}

Rgb Entry(std::uint8_t colour) {
  const std::uint8_t* e = &CurPalette[colour * 3u];
  return {{e[0], e[1], e[2]}};
}

int Clamp(int v) { return std::clamp(v, 0, 63); }
// Halves round away from zero: 2.5 gives 3 and -2.5 gives -3.
int Rnd(double v) { return static_cast<int>(std::lround(v)); }

void Write(int x, int y, const Rgb& v) {
  screen::PutPixel(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y),
                   NearestColour(static_cast<std::uint8_t>(Clamp(v.c[0])), static_cast<std::uint8_t>(Clamp(v.c[1])),
                                 static_cast<std::uint8_t>(Clamp(v.c[2]))));
}

using screen::Box;

Box Ordered(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2) {
  return {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
}

// The part of a box on the screen. Pixels off the screen read as 0 and take
// no writes, so the effects visit only this part.
Box OnScreen(const Box& b) {
  return {std::max<std::int16_t>(b.x1, 0), std::max<std::int16_t>(b.y1, 0), std::min<std::int16_t>(b.x2, screen::kMaxX),
          std::min<std::int16_t>(b.y2, screen::kMaxY)};
}

// Each pixel's components mapped by `f`, row by row.
template <typename F>
void EachPixel(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2, F f) {
  // A pixel is written before the next is read, so f must depend on its own pixel alone.
  // SmoothArea needs neighbours and has its own loop.
  const Box b = OnScreen(Ordered(x1, y1, x2, y2));
  for (int y = b.y1; y <= b.y2; ++y) {
    for (int x = b.x1; x <= b.x2; ++x) {
      Rgb v = Read(x, y);
      f(v);
      Write(x, y, v);
    }
  }
}

// A captured copy of a source rectangle wholly on the screen.
struct Capture {
  platform::HeapBlock block;
  int w = 0, h = 0;
  explicit operator bool() const { return static_cast<bool>(block); }
  std::uint8_t At(int x, int y) const {
    return screen::ImagePixel({block.Data(), block.Size()}, static_cast<std::uint16_t>(x),
                              static_cast<std::uint16_t>(y));
  }
};

Capture Take(const Box& s) {
  Capture c;
  // A source that is even partly off the screen gives an empty capture, and so does a shortage of
  // heap. Callers must test the capture before using At, because w and h may be set without a
  // block.
  if (s.x1 < 0 || s.y1 < 0 || s.x2 > screen::kMaxX || s.y2 > screen::kMaxY) return c;
  c.w = s.x2 - s.x1 + 1;
  c.h = s.y2 - s.y1 + 1;
  c.block = platform::HeapBlock(screen::ImageSize(s.x1, s.y1, s.x2, s.y2));
  if (c.block) screen::GetImage(s.x1, s.y1, s.x2, s.y2, {c.block.Data(), c.block.Size()});
  return c;
}

void Put(int x, int y, std::uint8_t colour) {
  screen::PutPixel(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), colour);
}

// Dithered values can fall outside the two end colours, so they are clamped before the narrowing
// to a byte; -1 would otherwise turn into 255.
std::uint8_t Cached(const double v[3]) {
  return CachedColour(static_cast<std::uint8_t>(Clamp(std::max(0, Rnd(v[0])))),
                      static_cast<std::uint8_t>(Clamp(std::max(0, Rnd(v[1])))),
                      static_cast<std::uint8_t>(Clamp(std::max(0, Rnd(v[2])))));
}

// A span from A to B; `jitter` 0 is the plain gradient.
void Span(int xa, int xb, int y, std::uint8_t a, std::uint8_t b, bool dither, std::uint16_t jitter) {
  if (y < 0 || y > screen::kMaxY) return;
  // The colours change places with the ends, so a stays at the end the caller gave it.
  if (xb < xa) {
    std::swap(xa, xb);
    std::swap(a, b);
  }
  const Rgb ca = Entry(a), cb = Entry(b);
  // A single column would divide by zero below, so it gets the mean of both colours.
  if (xa == xb) {
    Put(xa, y,
        CachedColour(static_cast<std::uint8_t>((ca.c[0] + cb.c[0]) / 2),
                     static_cast<std::uint8_t>((ca.c[1] + cb.c[1]) / 2),
                     static_cast<std::uint8_t>((ca.c[2] + cb.c[2]) / 2)));
    return;
  }
  double v[3], step[3];
  for (int k = 0; k < 3; ++k) {
    v[k] = ca.c[k];
    step[k] = static_cast<double>(cb.c[k] - ca.c[k]) / (xb - xa);
  }
  // Columns left of the screen are stepped over at once; those right of it end the span.
  if (xa < 0) {
    // From xa = -10 the components advance by 10 steps, so column 0 has the colour it would have
    // in the unclipped span.
    for (int k = 0; k < 3; ++k) v[k] += step[k] * -xa;
    xa = 0;
  }
  xb = std::min(xb, screen::kMaxX);
  for (int x = xa; x <= xb; ++x) {
    if (dither) {
      // The draw is centred by taking off half the jitter: with jitter 5, a draw of 3 gives n =
      // 0.5. The one n moves the three components together, so the pixel takes a colour from half
      // a column further along the gradient.
      const double n = static_cast<double>(platform::Random(static_cast<std::uint16_t>(jitter + 1))) - jitter / 2.0;
      const double w[3] = {v[0] + n * step[0], v[1] + n * step[1], v[2] + n * step[2]};
      Put(x, y, Cached(w));
    } else {
      Put(x, y, Cached(v));
    }
    for (int k = 0; k < 3; ++k) v[k] += step[k];
  }
}

void Ellipse(std::int16_t cx, std::int16_t cy, std::uint16_t rx, std::uint16_t ry, std::uint8_t a, std::uint8_t b,
             bool dither, std::uint16_t jitter) {
  // The walk gives points of one quarter, which are mirrored into the others, a on the left and b
  // on the right. When y changes, the row just left is filled above and below the centre, between
  // its outline pixels.
  ClearColourCache();
  if (rx == 0 || ry == 0) return;
  int pw = 0, py = 0;
  screen::WalkEllipse(rx, ry, [&](int x, int y) {
    Put(cx - x, cy - y, a);
    Put(cx + x, cy + y, b);
    // On an axis the mirrored points coincide with the two already set, and drawing them again
    // would replace a with b or b with a.
    if (x != 0 && y != 0) {
      Put(cx - x, cy + y, a);
      Put(cx + x, cy - y, b);
    }
    if (y != py) {
      if (pw != 0) {
        // With cx = 100 and pw = 10 this fills 91 to 109, leaving the outline pixels at 90 and
        // 110.
        Span(cx - pw + 1, cx + pw - 1, cy - py, a, b, dither, jitter);
        Span(cx - pw + 1, cx + pw - 1, cy + py, a, b, dither, jitter);
      }
      pw = x;
      py = y;
    }
  });
  // The walk draws a row only when the next begins, so the last one remains. It is filled once, on
  // the centre row, and without dithering.
  Span(cx - pw + 1, cx + pw - 1, cy, a, b, false, 0);
}

}  // namespace

void SmoothArea(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2) {
  const Box bx = OnScreen(Ordered(x1, y1, x2, y2));
  for (int y = bx.y1; y <= bx.y2; ++y) {
    // Row by row and in place: left and self carry colours read before the writes, so a pixel's
    // left neighbour counts unsmoothed. The pixel above has already been smoothed, except in the
    // first row. Neighbours outside the box count but are not changed.
    Rgb left = Read(bx.x1 - 1, y);
    Rgb self = Read(bx.x1, y);
    for (int x = bx.x1; x <= bx.x2; ++x) {
      const Rgb up = Read(x, y - 1), right = Read(x + 1, y), down = Read(x, y + 1);
      Rgb v;
      for (int k = 0; k < 3; ++k) v.c[k] = (left.c[k] + self.c[k] + up.c[k] + right.c[k] + down.c[k]) / 5;
      Write(x, y, v);
      left = self;
      self = right;
    }
  }
}

void DimArea(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2) {
  EachPixel(x1, y1, x2, y2, [](Rgb& v) {
    // Components up to 4 stay as they are, since 4 * 0.89 = 3.56 rounds back to 4; 63 becomes 56.
    for (int& c : v.c) c = Rnd(c * 0.89);
  });
}

void BrightenArea(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2) {
  EachPixel(x1, y1, x2, y2, [](Rgb& v) {
    // As a factor this leaves black black, and 4 stays 4 (4.44), while 5 becomes 6 (5.55).
    // LightenArea adds a constant and lifts black as well.
    for (int& c : v.c) c = std::min(63, Rnd(c * 1.11));
  });
}

void DarkenArea(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2) {
  EachPixel(x1, y1, x2, y2, [](Rgb& v) {
    for (int& c : v.c) c = std::max(0, c - 7);
  });
}

void LightenArea(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2) {
  EachPixel(x1, y1, x2, y2, [](Rgb& v) {
    for (int& c : v.c) c = std::min(63, c + 7);
  });
}

void NoiseArea(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2) {
  EachPixel(x1, y1, x2, y2, [](Rgb& v) {
    for (int& c : v.c) {
      // Two separate draws, one taken off and one added: 20 with draws of 4 and 1 becomes 17. Each
      // visible pixel uses six draws, so changing the order or the clipping changes the random
      // sequence.
      c -= platform::Random(5);
      c += platform::Random(5);
      c = Clamp(c);
    }
  });
}

void TintArea(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2, std::uint8_t colour) {
  const Rgb t = Entry(colour);
  const int st = t.c[0] + t.c[1] + t.c[2];
  // Black has no proportions to apply and would divide by zero.
  if (st == 0) return;
  const double f[3] = {static_cast<double>(t.c[0]) / st, static_cast<double>(t.c[1]) / st,
                       static_cast<double>(t.c[2]) / st};
  EachPixel(x1, y1, x2, y2, [&f](Rgb& v) {
    const int s = v.c[0] + v.c[1] + v.c[2];
    // Keeps the pixel's component sum but shares it out as in the tint. A tint of (30, 20, 10)
    // turns a pixel with sum 60 into (30, 20, 10). The cap at 63 can lower the sum for strong
    // tints.
    for (int k = 0; k < 3; ++k) v.c[k] = std::min(63, Rnd(s * f[k]));
  });
}

// FillPixel gets no colour here, so the caller sets the fill style first, as DrawRecolour does.
void RecolourArea(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2, std::uint8_t target) {
  const Box b = OnScreen(Ordered(x1, y1, x2, y2));
  for (int y = b.y1; y <= b.y2; ++y) {
    for (int x = b.x1; x <= b.x2; ++x) {
      if (screen::GetPixel(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)) == target)
        screen::FillPixel(x, y);
    }
  }
}

void BlendArea(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2, std::uint8_t mode) {
  const Box b = Ordered(x1, y1, x2, y2);
  // Requires at least one pixel between the edges, which also keeps the divisors below from being
  // zero.
  if (b.x2 - 1 < b.x1 + 1 || b.y2 - 1 < b.y1 + 1) return;
  // Inside the edges, which the guard above keeps in range.
  const Box in = OnScreen({static_cast<std::int16_t>(b.x1 + 1), static_cast<std::int16_t>(b.y1 + 1),
                           static_cast<std::int16_t>(b.x2 - 1), static_cast<std::int16_t>(b.y2 - 1)});
  for (int y = in.y1; y <= in.y2; ++y) {
    // The edges are read from the unclipped box and never written, so they can be read again for
    // each pixel.
    const Rgb l = Read(b.x1, y), r = Read(b.x2, y);
    for (int x = in.x1; x <= in.x2; ++x) {
      const Rgb t = Read(x, b.y1), d = Read(x, b.y2), p = Read(x, y);
      Rgb m;
      for (int k = 0; k < 3; ++k) {
        // Halfway across with l = 0 and r = 40, h is 20. With t = 10 and d = 30 halfway down, v is
        // 10, and the blend is (0 + 20 + 10 + 10) / 2 = 20.
        const int h = ((x - b.x1) * (r.c[k] - l.c[k])) / (b.x2 - b.x1);
        const int v = ((y - b.y1) * (d.c[k] - t.c[k])) / (b.y2 - b.y1);
        m.c[k] = (l.c[k] + h + t.c[k] + v) / 2;
      }
      if (mode == 1) {
        for (int k = 0; k < 3; ++k) m.c[k] = (p.c[k] + m.c[k]) / 2;
      } else if (mode == 2) {
        const int sp = p.c[0] + p.c[1] + p.c[2];
        if (sp == 0) {
          m = {{0, 0, 0}};
        } else {
          // Shares the blend out in the proportions of the old pixel, blue first. Each result goes
          // into the next sum, so the order matters: a blend of (20, 20, 20) over (10, 20, 30)
          // gives blue 30, then green 70 * 20 / 60 = 23, then red 73 * 10 / 60 = 12.
          for (int k = 2; k >= 0; --k) m.c[k] = ((m.c[0] + m.c[1] + m.c[2]) * p.c[k]) / sp;
        }
      }
      Write(x, y, m);
    }
  }
}

void CopyArea(std::int16_t sx1, std::int16_t sy1, std::int16_t sx2, std::int16_t sy2, std::int16_t tx1,
              std::int16_t ty1, std::int16_t tx2, std::int16_t ty2, std::uint8_t mode) {
  const Box s = Ordered(sx1, sy1, sx2, sy2);
  const Box t = Ordered(tx1, ty1, tx2, ty2);
  // A target one pixel wide or high would make a divisor below zero.
  if (t.x1 == t.x2 || t.y1 == t.y2) return;
  const Capture c = Take(s);
  if (!c || mode > 4) return;
  const bool quarter = mode == 1 || mode == 3;
  // Scales last pixel onto last pixel: a source 10 wide on a target 19 wide gives 9 / 18 = 0.5,
  // and u = 18 reads column 9. In the quarter turns the source's width runs along the target's
  // height.
  const double fx = static_cast<double>(s.x2 - s.x1) / (quarter ? t.y2 - t.y1 : t.x2 - t.x1);
  const double fy = static_cast<double>(s.y2 - s.y1) / (quarter ? t.x2 - t.x1 : t.y2 - t.y1);
  // Only the columns and rows written on the screen are visited.
  const bool flip_x = mode == 1 || mode == 2 || mode == 4, flip_y = mode == 2 || mode == 3;
  const Box on = OnScreen(t);
  // A flipped axis writes at the mirrored position, so the visible range is mirrored too. For a
  // target of 300 to 339 visible up to 319, x runs from 320 to 339 and lands on 319 down to 300.
  const int xa = flip_x ? t.x1 + t.x2 - on.x2 : on.x1, xb = flip_x ? t.x1 + t.x2 - on.x1 : on.x2;
  const int ya = flip_y ? t.y1 + t.y2 - on.y2 : on.y1, yb = flip_y ? t.y1 + t.y2 - on.y1 : on.y2;
  for (int x = xa; x <= xb; ++x) {
    for (int y = ya; y <= yb; ++y) {
      const int u = x - t.x1, w = y - t.y1;
      const int mx = t.x1 + t.x2 - x, my = t.y1 + t.y2 - y;
      // Mode 0 copies upright, 1 turns a quarter clockwise, 2 turns by half, 3 turns a quarter
      // anticlockwise, and 4 mirrors left to right.
      switch (mode) {
        case 0:
          Put(x, y, c.At(Rnd(u * fx), Rnd(w * fy)));
          break;
        case 1:
          Put(mx, y, c.At(Rnd(w * fx), Rnd(u * fy)));
          break;
        case 2:
          Put(mx, my, c.At(Rnd(u * fx), Rnd(w * fy)));
          break;
        case 3:
          Put(x, my, c.At(Rnd(w * fx), Rnd(u * fy)));
          break;
        default:
          Put(mx, y, c.At(Rnd(u * fx), Rnd(w * fy)));
          break;
      }
    }
  }
}

void SlantArea(std::int16_t sx1, std::int16_t sy1, std::int16_t sx2, std::int16_t sy2, std::int16_t tx, std::int16_t ty,
               std::int16_t shift) {
  const Box s = Ordered(sx1, sy1, sx2, sy2);
  // A single row has no height to spread the shift over and would divide by zero.
  if (s.y1 == s.y2) return;
  const Capture c = Take(s);
  if (!c) return;
  const double f = static_cast<double>(shift) / (s.y2 - s.y1);
  for (int i = 0; i <= s.y2 - s.y1; ++i) {
    // The top row stays in place and the bottom row moves by the whole shift. With a shift of 10
    // over 21 rows, row 10 moves by 5.
    const int e = Rnd(i * f);
    for (int j = 0; j <= s.x2 - s.x1; ++j) Put(tx + j + e, ty + i, c.At(j, i));
  }
}

void RotateArea(std::int16_t sx1, std::int16_t sy1, std::int16_t sx2, std::int16_t sy2, std::int16_t tx,
                std::int16_t ty, std::uint16_t angle) {
  const Box s = Ordered(sx1, sy1, sx2, sy2);
  const int w = s.x2 - s.x1 + 1, h = s.y2 - s.y1 + 1;
  angle %= 360;
  double co, si;
  // Right angles get exact values. The library's sine and cosine can miss 0 by a tiny amount, and
  // the truncation below could then drop a whole pixel.
  switch (angle) {
    case 0:
      co = 1, si = 0;
      break;
    case 90:
      co = 0, si = 1;
      break;
    case 180:
      co = -1, si = 0;
      break;
    case 270:
      co = 0, si = -1;
      break;
    default:
      co = std::cos(angle * std::numbers::pi / 180);
      si = std::sin(angle * std::numbers::pi / 180);
  }
  const double n = screen::Graph.AspectNum, d = screen::Graph.AspectDen;
  const Capture c = Take(s);
  if (!c) return;
  // The span table: a row's y, first x and last x, 6 bytes a row, taken
  // from the program heap so that a shortage draws nothing.
  struct Row {
    int y, first, last;
  };
  const std::size_t capacity = screen::GetFillBufSize() / 6u;
  platform::HeapBlock table(static_cast<std::uint32_t>(capacity * 6));
  if (!table || capacity == 0) return;
  std::vector<Row> rows;
  rows.reserve(capacity);
  bool full = false;
  // Each row keeps the first x entered and the latest x that differs from it. These serve as the
  // row's two ends, in either order.
  const auto enter = [&](int x, int y) {
    for (Row& r : rows) {
      if (r.y == y) {
        if (x != r.first) r.last = x;
        return;
      }
    }
    if (rows.size() == capacity) {
      full = true;
      return;
    }
    rows.push_back({y, x, x});
  };
  const auto edge = [&](int xa, int ya, int xb, int yb) {
    if (yb < ya) {
      std::swap(xa, xb);
      std::swap(ya, yb);
    }
    // Both ends are entered directly, and only the rows between them are interpolated. A level
    // edge thus avoids the division.
    enter(xa, ya);
    if (yb != ya) {
      const double g = static_cast<double>(xb - xa) / (yb - ya);
      for (int y = ya + 1; y < yb; ++y) enter(xa + static_cast<int>(std::trunc((y - ya) * g)), y);
    }
    enter(xb, yb);
  };
  const auto T = [](double v) { return static_cast<int>(std::trunc(v)); };
  // The source's top left corner lands on (tx, ty) and the others turn about it. The top edge runs
  // upwards for angles between 0 and 180, so the turn is anticlockwise. The ratio n / d adjusts
  // lengths that pass from one axis to the other.
  const int p0x = tx, p0y = ty;
  const int p1x = p0x + T(w * co), p1y = p0y - T(w * si * n / d);
  const int p2x = p0x + T(h * si * d / n + w * co), p2y = p0y + T(h * co - w * si * n / d);
  const int p3x = p0x + T(h * si * d / n), p3y = p0y + T(h * co);
  edge(p0x, p0y, p1x, p1y);
  edge(p1x, p1y, p2x, p2y);
  edge(p2x, p2y, p3x, p3y);
  edge(p3x, p3y, p0x, p0y);
  // A turned source too large for the table is not drawn.
  if (full) return;
  for (const Row& r : rows) {
    for (int x = std::min(r.first, r.last); x <= std::max(r.first, r.last); ++x) {
      const int rx = x - tx, ry = r.y - ty;
      // Each target pixel looks up its source by the reverse turn, which leaves no holes. The
      // outline reaches one pixel past the source, so at angle 0 and w = 10 the column rx = 10 is
      // clamped to 9.
      const int sx = std::clamp(T(rx * co - ry * si * d / n), 0, w - 1);
      const int sy = std::clamp(T(ry * co + rx * si * n / d), 0, h - 1);
      Put(x, r.y, c.At(sx, sy));
    }
  }
}

void GradientBox(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2, std::uint8_t a, std::uint8_t b) {
  ClearColourCache();
  // A box one column wide draws nothing, whereas Span draws the mean colour.
  if (x1 == x2) return;
  if (x2 < x1) {
    std::swap(x1, x2);
    std::swap(a, b);
  }
  if (y2 < y1) std::swap(y1, y2);
  const Rgb ca = Entry(a), cb = Entry(b);
  double v[3], step[3];
  for (int k = 0; k < 3; ++k) {
    v[k] = ca.c[k];
    step[k] = static_cast<double>(cb.c[k] - ca.c[k]) / (x2 - x1);
  }
  for (int x = x1; x <= x2; ++x) {
    int c[3];
    for (int k = 0; k < 3; ++k) c[k] = v[k] < 0 ? 0 : std::min(63, Rnd(v[k]));
    // A column has one colour, so it is looked up once and reused for its rows. From 0 to 63 over
    // columns 0 to 9 the step is 7, and column 3 gets 21.
    const std::uint8_t colour = NearestColour(static_cast<std::uint8_t>(c[0]), static_cast<std::uint8_t>(c[1]),
                                              static_cast<std::uint8_t>(c[2]));
    for (int y = std::max<int>(y1, 0); y <= std::min<int>(y2, screen::kMaxY); ++y) Put(x, y, colour);
    for (int k = 0; k < 3; ++k) v[k] += step[k];
  }
}

void DitherBox(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2, std::uint8_t a, std::uint8_t b,
               std::uint16_t jitter) {
  ClearColourCache();
  if (x2 < x1) {
    std::swap(x1, x2);
    std::swap(a, b);
  }
  if (y2 < y1) std::swap(y1, y2);
  // Rows share the cache cleared above, but each span makes its own random draws, so the columns
  // do not line up into stripes.
  for (int y = std::max<int>(y1, 0); y <= std::min<int>(y2, screen::kMaxY); ++y) Span(x1, x2, y, a, b, true, jitter);
}

void GradientEllipse(std::int16_t x, std::int16_t y, std::uint16_t rx, std::uint16_t ry, std::uint8_t a,
                     std::uint8_t b) {
  Ellipse(x, y, rx, ry, a, b, false, 0);
}

void DitherEllipse(std::int16_t x, std::int16_t y, std::uint16_t rx, std::uint16_t ry, std::uint8_t a, std::uint8_t b,
                   std::uint16_t jitter) {
  Ellipse(x, y, rx, ry, a, b, true, jitter);
}

// Does not clear the colour cache, unlike the box and ellipse fills, so indexes cached by earlier
// calls are used again. After a change of CurPalette the cache has to be cleared before this is
// called; DitherSpan has the same need.
void GradientSpan(std::int16_t xa, std::int16_t xb, std::int16_t y, std::uint8_t a, std::uint8_t b) {
  Span(xa, xb, y, a, b, false, 0);
}

void DitherSpan(std::int16_t xa, std::int16_t xb, std::int16_t y, std::uint8_t a, std::uint8_t b,
                std::uint16_t jitter) {
  Span(xa, xb, y, a, b, true, jitter);
}

}  // namespace pictures
