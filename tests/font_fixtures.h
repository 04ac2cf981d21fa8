// Fonts made in tests: a bitmap font of chosen glyphs and a stroke font of
// chosen stroke lists.
#pragma once

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "screen/fonts.h"

namespace testing_support {

class BitmapFontFixture {
 public:
  BitmapFontFixture() : bytes_(2 + 256 * 8, 0) { bytes_[0] = 16; }
  void Glyph(std::uint8_t code, const std::array<std::uint8_t, 8>& rows) {
    for (std::size_t r = 0; r < 8; ++r) bytes_[2 + code * 8u + r] = rows[r];
  }
  screen::FontData Data() const { return bytes_; }

 private:
  std::vector<std::uint8_t> bytes_;
};

// Stroke pairs: move the pen, draw to the point, a passed-over pair, the end.
using StrokePair = std::pair<std::uint8_t, std::uint8_t>;
inline StrokePair MoveTo(std::uint8_t x, std::uint8_t y) { return {std::uint8_t(0x80 | x), y}; }
inline StrokePair DrawTo(std::uint8_t x, std::uint8_t y) { return {std::uint8_t(0x80 | x), std::uint8_t(0x80 | y)}; }
inline StrokePair PassOver(std::uint8_t x, std::uint8_t y) { return {x, std::uint8_t(0x80 | y)}; }
inline StrokePair End(std::uint8_t x = 0, std::uint8_t y = 0) { return {x, y}; }

class StrokeFontFixture {
 public:
  StrokeFontFixture(std::uint8_t x_base, std::uint8_t y_base) : bytes_(8 + 3 * 256, 0) {
    bytes_[0] = 32;
    bytes_[4] = x_base;
    bytes_[6] = y_base;
  }
  // A glyph of the given advance width; no pairs gives it no stroke list.
  void Glyph(std::uint8_t code, std::uint8_t width, const std::vector<StrokePair>& pairs) {
    std::size_t offset = 0;
    if (!pairs.empty()) {
      offset = bytes_.size();
      for (const auto& [b0, b1] : pairs) {
        bytes_.push_back(b0);
        bytes_.push_back(b1);
      }
    }
    bytes_[8 + 3 * code] = width;
    bytes_[9 + 3 * code] = static_cast<std::uint8_t>(offset);
    bytes_[10 + 3 * code] = static_cast<std::uint8_t>(offset >> 8);
  }
  screen::FontData Data() const { return bytes_; }

 private:
  std::vector<std::uint8_t> bytes_;
};

}  // namespace testing_support
