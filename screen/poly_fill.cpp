#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "platform/heap.h"
#include "screen/shapes.h"
#include "screen/vga_draw.h"

namespace screen {

namespace {

// A horizontal run of edge pixels: columns x to x + length of row y.
struct Run {
  int length;
  int x;
  int y;
};

// The run list in its heap block: entries of three words (length, x, y).
class RunList {
 public:
  RunList(std::uint8_t* data, int capacity) : data_(data), capacity_(capacity) {}

  // Appends a run; a negative length counts to the left of x.
  void Record(int length, int x, int y) {
    if (length < 0) {
      x += length;
      length = -length;
    }
    if (count_ >= capacity_) {
      full_ = true;
      return;
    }
    Put(count_++, {length, x, y});
  }

  bool Full() const { return full_; }
  int Count() const { return count_; }

  Run Get(int i) const {
    std::uint16_t w[3];
    std::memcpy(w, data_ + i * 6, sizeof w);
    return {w[0], static_cast<std::int16_t>(w[1]), static_cast<std::int16_t>(w[2])};
  }

  void Swap(int i, int j) {
    std::uint8_t t[6];
    std::memcpy(t, data_ + i * 6, 6);
    std::memcpy(data_ + i * 6, data_ + j * 6, 6);
    std::memcpy(data_ + j * 6, t, 6);
  }

 private:
  // Edge runs lie between 16-bit points, so x and y fit a signed word and the
  // length an unsigned one.
  void Put(int i, const Run& r) {
    const std::uint16_t w[3] = {static_cast<std::uint16_t>(r.length), static_cast<std::uint16_t>(r.x),
                                static_cast<std::uint16_t>(r.y)};
    std::memcpy(data_ + i * 6, w, sizeof w);
  }

  std::uint8_t* data_;
  int capacity_;
  int count_ = 0;
  bool full_ = false;
};

int Sign(int v) { return v > 0 ? 1 : -1; }

// The edge pixels from (x1, y1) towards (x2, y2), one run per row; the run of
// the end point's row is left to the next edge.
void TraceEdge(RunList& runs, int x1, int y1, int x2, int y2) {
  const int dx = std::abs(x2 - x1), sx = x2 > x1 ? 1 : -1;
  const int dy = std::abs(y2 - y1), sy = y2 > y1 ? 1 : -1;
  const bool x_major = dx > dy;
  const int major = x_major ? dx : dy, minor = x_major ? dy : dx;
  int e = 2 * minor - major;
  int cx = x1, cy = y1;
  Run open{0, x1, y1};
  int steps = major;
  while (steps > 0 && !runs.Full()) {
    if (e >= 0) {
      cx += sx;
      cy += sy;
      e += 2 * minor - 2 * major;
      runs.Record(open.length, open.x, open.y);
      open = {0, cx, cy};
      --steps;
    } else if (!x_major) {
      cy += sy;
      e += 2 * minor;
      runs.Record(open.length, open.x, open.y);
      open = {0, cx, cy};
      --steps;
    } else {
      // Straight steps along the row until the error turns (minor > 0: the
      // edge is not level), all added to the open run at once.
      const int k = std::min(steps, (-e + 2 * minor - 1) / (2 * minor));
      cx += sx * k;
      open.length += sx * k;
      e += 2 * minor * k;
      steps -= k;
    }
  }
}

struct Key {
  int y, x;
  bool operator<(const Key& o) const { return y != o.y ? y < o.y : x < o.x; }
};

Key KeyOf(const RunList& runs, int i) {
  const Run r = runs.Get(i);
  return {r.y, r.x};
}

// Quicksort on (y, x). The smaller part is sorted first by recursion and the
// larger by the loop, so the depth stays logarithmic; the two parts are
// disjoint, so the result is that of sorting them in either order.
void SortRuns(RunList& runs, int lo, int hi) {
  while (lo < hi) {
    if (hi == lo + 1) {
      if (KeyOf(runs, hi) < KeyOf(runs, lo)) runs.Swap(lo, hi);
      return;
    }
    int i = lo, j = hi;
    const Key pivot = KeyOf(runs, (lo + hi) / 2);
    do {
      while (KeyOf(runs, i) < pivot) ++i;
      while (pivot < KeyOf(runs, j)) --j;
      if (i <= j) {
        runs.Swap(i, j);
        ++i;
        --j;
      }
    } while (i <= j);
    if (j - lo < hi - i) {
      SortRuns(runs, lo, j);
      lo = i;
    } else {
      SortRuns(runs, i, hi);
      hi = j;
    }
  }
}

// Fills the pixels strictly between each pair of runs on a row.
void FillBetweenRuns(const RunList& runs) {
  int row = 300;  // no run is on this row
  bool inside = false;
  int prev_end = 0;
  for (int i = 0; i < runs.Count(); ++i) {
    const Run r = runs.Get(i);
    if (r.y != row) {
      inside = false;
      row = r.y;
    }
    if (inside && r.x - prev_end - 2 >= 0) FillRun(prev_end + 1, r.x - 1, row);
    prev_end = r.x + r.length;
    inside = !inside;
  }
}

// Draws the polyline through the points, closed back to the first when asked,
// and puts the current position back.
void Outline(std::span<const PointType> points, bool closed) {
  const std::int16_t keep_x = Graph.CurX, keep_y = Graph.CurY;
  MoveTo(points[0].X, points[0].Y);
  for (std::size_t i = 1; i < points.size(); ++i) LineTo(points[i].X, points[i].Y);
  if (closed) LineTo(points[0].X, points[0].Y);
  MoveTo(keep_x, keep_y);
}

}  // namespace

void DrawPoly(std::int16_t n, std::span<const PointType> points) {
  if (n < 2) return;
  points = points.first(std::min<std::size_t>(static_cast<std::size_t>(n), points.size()));
  if (points.size() < 2) return;
  Outline(points, false);
}

void FillPoly(std::uint16_t n, std::span<const PointType> points) {
  points = points.first(std::min<std::size_t>(n, points.size()));
  if (points.size() <= 2) return;
  Graph.GraphError = grOk;
  const int capacity = Graph.FillBufSize / 6;
  const platform::HeapBlock block(static_cast<std::uint32_t>(capacity) * 6);
  if (!block) {
    Graph.GraphError = grNoScanMem;
    return;
  }
  RunList runs(block.Data(), capacity);

  int last_x = points[0].X, last_y = points[0].Y;
  int dir = 0, first_dir = 0;
  const auto vertex = [&](const PointType& p) {
    if (p.Y != last_y) {
      TraceEdge(runs, last_x, last_y, p.X, p.Y);
      const int s = Sign(p.Y - last_y);
      if (dir == 0) {
        dir = s;
        first_dir = dir;
      } else if (s != dir) {
        // A turn: the vertex is a top or bottom and counts twice.
        dir = -dir;
        runs.Record(0, last_x, last_y);
      }
    }
    last_x = p.X;
    last_y = p.Y;
  };
  // Once the list has overflowed nothing is drawn, so the tracing stops there.
  for (std::size_t i = 1; i < points.size() && !runs.Full(); ++i) vertex(points[i]);
  if (!runs.Full()) vertex(points[0]);
  if (!runs.Full() && dir != first_dir) runs.Record(0, last_x, last_y);
  if (runs.Full()) {
    Graph.GraphError = grNoScanMem;
    return;
  }

  if (runs.Count() > 1) SortRuns(runs, 0, runs.Count() - 1);
  FillBetweenRuns(runs);
  Outline(points, true);
}

}  // namespace screen
