// The picture scaled on the CPU as the GPU path scales it: 320 x 200 enlarged
// by whole multiples with sharp pixels, then linearly to the 4:3 rectangle.
// Only the window rows that a changed picture row reaches are redrawn.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "host/frame_layout.h"
#include "platform/video.h"

namespace host {

using ChangedRows = std::array<bool, platform::kScreenHeight>;

class FrameScaler {
 public:
  // The rectangle in a window of `width` x `height` pixels; the next Scale
  // draws everything.
  void SetWindow(int width, int height);
  const FrameLayout& Layout() const { return layout_; }
  // Draws the picture (`src`, 320 x 200 XRGB, rows of 320) into `dst`
  // (`pitch` pixels a row, the window's size as set): the bars and every row
  // after SetWindow, else only the rows `changed` reaches. Returns the first
  // and one past the last window row drawn (equal when none).
  std::pair<int, int> Scale(const std::uint32_t* src, const ChangedRows& changed, std::uint32_t* dst, int pitch);

 private:
  // A sample between two neighbours: the first, the second and the second's
  // weight out of 256.
  struct Tap {
    int a, b;
    std::uint32_t w;
  };
  static std::vector<Tap> Taps(int out, int enlarged, int source);
  void Bars(std::uint32_t* dst, int pitch) const;

  int width_ = 0, height_ = 0;
  FrameLayout layout_;
  bool all_ = true;
  std::vector<Tap> columns_, rows_;
  // Each picture row stretched across the rectangle's width.
  std::vector<std::uint32_t> stretched_;
};

}  // namespace host
