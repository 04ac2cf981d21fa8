// Images inside the picture compiler.
#pragma once

#include <cstdint>
#include <vector>

#include "screen/palette.h"

namespace tools {

// 8-bit red, green, blue per pixel, rows from the top.
struct RgbImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgb;
  const std::uint8_t* At(int x, int y) const { return rgb.data() + (static_cast<std::size_t>(y) * width + x) * 3; }
};

// Palette indices per pixel, rows from the top.
struct IndexedImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;
};

// A 6-bit DAC component as the screen shows it in 8 bits.
inline std::uint8_t Dac8(std::uint8_t v) {
  v &= 0x3F;
  return static_cast<std::uint8_t>((v << 2) | (v >> 4));
}
// The nearest 6-bit component.
inline std::uint8_t Dac6(std::uint8_t v) { return static_cast<std::uint8_t>((v * 63 + 127) / 255); }

// The part (x, y, w, h) of an image.
RgbImage Crop(const RgbImage& img, int x, int y, int w, int h);

// An indexed image shown through a palette, each pixel made `scale` pixels wide and high.
RgbImage Show(const IndexedImage& img, const screen::Palette& pal, int scale = 1);

}  // namespace tools
