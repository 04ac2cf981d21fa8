#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/heap.h"
#include "platform/video.h"
#include "screen/shapes.h"
#include "screen/vga_draw.h"
#include "screen/write_modes.h"

namespace screen {

namespace {

using detail::WithWriteMode;

// The right ends of the scanned runs, entries of two words (x, y) in a heap block.
class VisitedList {
 public:
  VisitedList(std::uint8_t* data, int capacity) : data_(data), capacity_(capacity) {}

  // Searched from the newest entry back.
  bool Contains(int x, int y) const {
    const std::uint32_t key = Pack(x, y);
    for (int i = count_ - 1; i >= 0; --i) {
      std::uint32_t v;
      std::memcpy(&v, data_ + i * 4, 4);
      if (v == key) return true;
    }
    return false;
  }
  bool Full() const { return count_ >= capacity_; }
  void Add(int x, int y) {
    const std::uint32_t v = Pack(x, y);
    std::memcpy(data_ + count_++ * 4, &v, 4);
  }

 private:
  static std::uint32_t Pack(int x, int y) {
    return static_cast<std::uint16_t>(x) | std::uint32_t{static_cast<std::uint16_t>(y)} << 16;
  }
  std::uint8_t* data_;
  int capacity_;
  int count_ = 0;
};

// The walls of FloodFill: pixels of the border colour.
struct BorderWall {
  std::uint16_t border;
  bool operator()(std::uint8_t p) const { return p == border; }
};
// The walls of FillSameColor: pixels of any other colour than the area's.
struct OtherColorWall {
  std::uint8_t area;
  bool operator()(std::uint8_t p) const { return p != area; }
};

// The scan of one row. The recursion of the scan is kept on an explicit stack
// of these frames; each pauses where the recursive scan would be called and
// goes on from there when it returns, so the order of scanning and filling is
// that of the recursion.
struct Frame {
  enum Resume : std::uint8_t { kNone, kAfterBelow, kAfterAbove };
  int y;
  int d;
  int cx;
  bool below = false;
  bool above = false;
  Resume resume = kNone;
};

struct Call {
  int x, y, d;
};

template <class Wall, class Op>
class Scanner {
 public:
  Scanner(Wall wall, VisitedList& visited, std::vector<Frame>& stack)
      : wall_(wall), visited_(visited), stack_(stack), vram_(platform::VideoMemory()) {}

  // Scan (x, y, d) and everything it calls.
  void Scan(int x, int y, int d) {
    Enter({x, y, d});
    while (!stack_.empty()) {
      Call call{};
      if (Continue(stack_.back(), call)) {
        if (!Enter(call) && Graph.GraphError != grOk) stack_.clear();
      } else {
        stack_.pop_back();
        if (Graph.GraphError != grOk) stack_.clear();
      }
    }
  }

 private:
  std::uint8_t At(int x, int y) const {
    if (x < 0 || y < 0 || x > kMaxX || y > kMaxY) return 0;
    return vram_[y * kBytesPerRow + x];
  }
  // A row of the screen, or nil for a row off it (whose pixels read as 0).
  const std::uint8_t* RowOrNil(int y) const { return y < 0 || y > kMaxY ? nullptr : vram_ + y * kBytesPerRow; }

  // The start of a scan: finds the row's right end and records it. True when
  // the scan goes on as a frame; false when it has returned.
  bool Enter(const Call& c) {
    if (c.y < 0 || c.y > kMaxY || c.x < 0 || c.x > kMaxX) return false;
    int r = c.x;
    while (r <= kMaxX && !wall_(At(r, c.y))) ++r;
    --r;
    if (visited_.Contains(r, c.y)) return false;
    if (visited_.Full()) {
      Graph.GraphError = grNoFloodMem;
      return false;
    }
    visited_.Add(r, c.y);
    stack_.push_back({c.y, c.d, r});
    return true;
  }

  // Runs the row loop of `f` from where it stopped. True when it stops for a
  // call (in `call`), false when the scan returns. The loop works on copies
  // of the frame, as the pixel writes could otherwise alias it.
  bool Continue(Frame& f, Call& call) {
    const int y = f.y, d = f.d;
    int cx = f.cx;
    bool below = f.below, above = f.above;
    Frame::Resume resume = f.resume;
    std::uint8_t* row = vram_ + y * kBytesPerRow;
    const std::uint8_t* next = RowOrNil(y + d);
    const std::uint8_t* prev = RowOrNil(y - d);
    std::array<std::uint8_t, 8> colours{};
    const std::uint8_t bits = Graph.FillPattern[static_cast<std::size_t>(y & 7)];
    for (int i = 0; i < 8; ++i)
      colours[static_cast<std::size_t>(i)] = (bits >> i) & 1 ? Graph.FillColor : Graph.BkColor;
    const auto pause = [&](Frame::Resume at, int call_y, int call_d) {
      f.cx = cx;
      f.below = below;
      f.above = above;
      f.resume = at;
      call = {cx, call_y, call_d};
      return true;
    };
    for (; cx >= 0; --cx) {
      if (resume == Frame::kNone) {
        if (wall_(row[cx])) return false;
        if (!wall_(next ? next[cx] : 0)) {
          if (!below) return pause(Frame::kAfterBelow, y + d, d);
        } else {
          below = false;
        }
      }
      if (resume == Frame::kAfterBelow) {
        below = true;
        resume = Frame::kNone;
      }
      if (resume == Frame::kNone) {
        if (!wall_(prev ? prev[cx] : 0)) {
          if (!above) return pause(Frame::kAfterAbove, y - d, -d);
        } else {
          above = false;
        }
      } else {
        above = true;
        resume = Frame::kNone;
      }
      Op::Put(row[cx], colours[static_cast<std::size_t>(cx & 7)]);
    }
    return false;
  }

  Wall wall_;
  VisitedList& visited_;
  std::vector<Frame>& stack_;
  std::uint8_t* vram_;
};

template <class Wall>
void AreaFill(std::int16_t x, std::int16_t y, Wall wall) {
  Graph.GraphError = grOk;
  const int capacity = Graph.FillBufSize / 4;
  const platform::HeapBlock block(Graph.FillBufSize);
  if (!block) {
    Graph.GraphError = grNoFloodMem;
    return;
  }
  VisitedList visited(block.Data(), capacity);
  // Every frame has added an entry to the visited list, so the stack never grows past it.
  std::vector<Frame> stack;
  stack.reserve(static_cast<std::size_t>(capacity) + 1);
  WithWriteMode(Graph.WriteMode, [&](auto op) {
    Scanner<Wall, decltype(op)> scanner(wall, visited, stack);
    scanner.Scan(x, y, 1);
    scanner.Scan(x, y, -1);
  });
}

}  // namespace

void FloodFill(std::int16_t x, std::int16_t y, std::uint16_t border) { AreaFill(x, y, BorderWall{border}); }

void FillSameColor(std::int16_t x, std::int16_t y) { AreaFill(x, y, OtherColorWall{GetPixel(x, y)}); }

std::uint16_t GetFillBufSize() { return Graph.FillBufSize; }

}  // namespace screen
