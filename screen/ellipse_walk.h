// The integer point walk of an ellipse's first quarter, shared by the outline,
// the filled ellipse and the raster effects.
#pragma once

#include <cstdint>

namespace screen {

// Calls visit(px, py) for each point from (0, ry) until py goes below 0.
// The terms are kept wide enough for radii up to 65535 (they would overflow
// 32 bits from radii of about 1000 on).
template <class Visit>
void WalkEllipse(std::uint16_t rx, std::uint16_t ry, Visit&& visit) {
  const std::int64_t a2 = 2 * std::int64_t{rx} * rx;
  const std::int64_t b2 = 2 * std::int64_t{ry} * ry;
  std::int64_t px = 0, py = ry;
  std::int64_t ddx = 1, ddy = py * a2 - 1;
  std::int64_t e = ddy / 2;
  while (py >= 0) {
    visit(static_cast<int>(px), static_cast<int>(py));
    if (e >= 0) {
      ddx += b2;
      e -= ddx + 1;
      ++px;
    }
    if (e < 0) {
      ddy -= a2;
      e += ddy - 1;
      --py;
    }
  }
}

}  // namespace screen
