// Points and rectangles of the screen, as the scripts give them.
#pragma once

#include <cstdint>

#include "formats/stroke_glyphs.h"
#include "screen/box.h"

namespace app {

struct Point {
  std::int16_t x = 0, y = 0;
  bool operator==(const Point&) const = default;
};

using screen::Box;

// The fixed places of the lesson screens.
inline constexpr Box kPanelBox{152, 0, 319, 190};
inline constexpr Box kPanel2Box{201, 0, 319, 191};
inline constexpr Box kScreenBox{0, 0, 319, 199};
// The maker's name on the background, in size 2.
inline constexpr Box kMakerNameBox{64, 164, 255, 179};
// The prompt row: the waits write there.
inline constexpr std::int16_t kPromptY = 192;
// A stroke-font cell: column k, row r stand at (6 k, 8 r).
using formats::kStrokeCellHeight;
using formats::kStrokeCellWidth;

}  // namespace app
