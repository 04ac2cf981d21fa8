// Source pictures of line pictures: PNG or SVG, sorted into the four classes.
#pragma once

#include <string>

#include "tools/linepic/run_encoder.h"

namespace tools::linepic {

// 8-bit RGBA pixel to class: mostly transparent is a skip, anything else the
// nearest of the three colours under the standard palette.
PixelClass ClassifyPixel(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a);

// Throws std::runtime_error when the file cannot be read.
ClassImage LoadSourcePicture(const std::string& path);

}  // namespace tools::linepic
