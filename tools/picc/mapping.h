// Mapping true-colour drawings onto a fixed palette.
#pragma once

#include <cstdint>

#include "tools/picc/image.h"

namespace tools {

// The palette index nearest to an 8-bit colour as the eye sees it (red-mean
// weighted distance); among equally near entries the lowest index.
std::uint8_t NearestShown(const screen::Palette& pal, int r, int g, int b);

// Maps every pixel to its nearest entry. With `dither` above 0, the error of
// each pixel is spread onto its neighbours (Floyd-Steinberg, serpentine) at
// that strength (1 is full).
IndexedImage MapToPalette(const RgbImage& img, const screen::Palette& pal, double dither);

}  // namespace tools
