// The program's picture and palette files, as bytes.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/picc/image.h"

namespace tools {

// Type 767: W, H, P, then the packed pixels.
std::vector<std::uint8_t> PackedImageFile(const IndexedImage& img);
// Type 240: P, then the packed 320 x 200 screen.
std::vector<std::uint8_t> PackedScreenFile(const IndexedImage& img);
// Type 176: the 768 palette bytes.
std::vector<std::uint8_t> PaletteFile(const screen::Palette& pal);

}  // namespace tools
