// Two compiled images compared, for the tests of animation frames.
#pragma once

#include <cstddef>

#include "tools/picc/image.h"

namespace tools::testing {

// Pixels of `frame` shown at (dx, dy) of `base` that differ from the base's
// pixels under them.
inline int Differences(const IndexedImage& frame, const IndexedImage& base, int dx, int dy) {
  int n = 0;
  for (int y = 0; y < frame.height; ++y) {
    for (int x = 0; x < frame.width; ++x) {
      n += frame.pixels[static_cast<std::size_t>(y) * frame.width + x] !=
           base.pixels[static_cast<std::size_t>(y + dy) * base.width + x + dx];
    }
  }
  return n;
}

}  // namespace tools::testing
