/*
 * Copies a rectangle out of an RGB drawing and turns an indexed picture into RGB at a whole-number
 * enlargement. Both return new images and leave their input unchanged.
 */
#include "tools/picc/image.h"

#include <stdexcept>

namespace tools {

RgbImage Crop(const RgbImage& img, int x, int y, int w, int h) {
  // A crop may touch the edge: x 300 with width 20 fits a drawing 320 wide.
  if (x < 0 || y < 0 || w <= 0 || h <= 0 || x + w > img.width || y + h > img.height) {
    throw std::runtime_error("crop lies outside the drawing");
  }
  RgbImage out{w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w) * h * 3)};
  for (int r = 0; r < h; ++r) {
    const std::uint8_t* src = img.At(x, y + r);
    std::copy(src, src + static_cast<std::size_t>(w) * 3, out.rgb.begin() + static_cast<std::ptrdiff_t>(r) * w * 3);
  }
  return out;
}

RgbImage Show(const IndexedImage& img, const screen::Palette& pal, int scale) {
  RgbImage out{img.width * scale, img.height * scale, {}};
  out.rgb.resize(static_cast<std::size_t>(out.width) * out.height * 3);
  for (int y = 0; y < out.height; ++y) {
    for (int x = 0; x < out.width; ++x) {
      // Dividing by the scale repeats each source pixel; times 3 turns its index into a palette
      // offset, so index 10 reads bytes 30 to 32.
      const std::size_t c = img.pixels[static_cast<std::size_t>(y / scale) * img.width + x / scale] * 3u;
      std::uint8_t* d = out.rgb.data() + (static_cast<std::size_t>(y) * out.width + x) * 3;
      d[0] = Dac8(pal[c]);
      d[1] = Dac8(pal[c + 1]);
      d[2] = Dac8(pal[c + 2]);
    }
  }
  return out;
}

}  // namespace tools
