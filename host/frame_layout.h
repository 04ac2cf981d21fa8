// Where the 320 x 200 picture goes in a window: a 4:3 rectangle, centred, with
// black bars around it, reached by a whole-multiple enlargement first.
#pragma once

namespace host {

struct FrameLayout {
  // The 4:3 rectangle in the window (pixels).
  int x = 0, y = 0, width = 0, height = 0;
  // The picture enlarged by whole multiples, nearest-neighbour; this is then
  // scaled smoothly to the rectangle.
  int scaled_width = 0, scaled_height = 0;
};

// For a window of `width` x `height` output pixels (at least 1 x 1 is assumed).
FrameLayout ComputeFrameLayout(int width, int height);

}  // namespace host
