/*
 * Fits a 4:3 rectangle to the window's tighter side, centres it, and picks the whole multiples for
 * the first enlargement.
 */
#include "host/frame_layout.h"

#include <algorithm>
#include <cstdint>

#include "platform/video.h"

namespace host {

FrameLayout ComputeFrameLayout(int width, int height) {
  width = std::max(width, 1);
  height = std::max(height, 1);
  FrameLayout f;
  // The widest 4:3 rectangle that fits.
  if (std::int64_t{width} * 3 <= std::int64_t{height} * 4) {
    f.width = width;
    f.height = std::max(1, static_cast<int>((std::int64_t{width} * 3 + 2) / 4));
  } else {
    f.height = height;
    f.width = std::max(1, static_cast<int>((std::int64_t{height} * 4 + 1) / 3));
  }
  f.width = std::min(f.width, width);
  f.height = std::min(f.height, height);
  f.x = (width - f.width) / 2;
  f.y = (height - f.height) / 2;
  // A 1920 x 1080 window has a 1440 x 1080 rectangle, giving 1280 x 1000; below 320 x 200 the
  // multiple stays 1.
  f.scaled_width = platform::kScreenWidth * std::max(1, f.width / platform::kScreenWidth);
  f.scaled_height = platform::kScreenHeight * std::max(1, f.height / platform::kScreenHeight);
  return f;
}

}  // namespace host
