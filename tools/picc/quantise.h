// Quantising a drawing into an own palette with libimagequant.
#pragma once

#include <set>

#include "tools/picc/image.h"

namespace tools {

struct OwnPalette {
  screen::Palette palette{};
  IndexedImage image;
};

// Builds a palette that keeps the entries of `keep` as they are in `base` and
// fills the other entries with colours chosen for `img`; entries left unused
// keep their `base` colours. The pixels are mapped onto the result.
OwnPalette Quantise(const RgbImage& img, const screen::Palette& base, const std::set<int>& keep, double dither);

}  // namespace tools
