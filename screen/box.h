// A rectangle of the screen by its two corners, both included.
#pragma once

#include <cstdint>

namespace screen {

struct Box {
  std::int16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  bool operator==(const Box&) const = default;
  bool Overlaps(const Box& o) const { return x1 <= o.x2 && o.x1 <= x2 && y1 <= o.y2 && o.y1 <= y2; }
  bool Contains(const Box& o) const { return o.x1 >= x1 && o.x2 <= x2 && o.y1 >= y1 && o.y2 <= y2; }
};

}  // namespace screen
