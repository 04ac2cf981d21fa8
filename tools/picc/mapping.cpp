/*
 * Finds palette indices for true-colour pixels. Matcher widens the palette to the 8-bit colours
 * the screen shows, searches it by weighted distance and remembers each answer. MapToPalette uses
 * one Matcher for a whole image, either pixel by pixel or with the error carried between pixels,
 * while NearestShown builds a new one for each call and so suits single lookups.
 */
#include "tools/picc/mapping.h"

#include <algorithm>
#include <array>
#include <unordered_map>

namespace tools {

namespace {

// The redder the two colours are on average, the more red counts and the less blue: the red weight
// runs from 2 to about 3 and the blue one back from about 3 to 2, with green at 4. Pure red
// against black has rmean 127 and gives (639 * 65025) >> 8 = 162308. It is a squared distance,
// good for comparing only.
long Distance(int r1, int g1, int b1, int r2, int g2, int b2) {
  const long rmean = (r1 + r2) / 2;
  const long dr = r1 - r2;
  const long dg = g1 - g2;
  const long db = b1 - b2;
  return (((512 + rmean) * dr * dr) >> 8) + 4 * dg * dg + (((767 - rmean) * db * db) >> 8);
}

// Nearest entries of one palette, remembered per colour.
class Matcher {
 public:
  explicit Matcher(const screen::Palette& pal) {
    for (std::size_t i = 0; i < 768; ++i) shown_[i] = Dac8(pal[i]);
  }
  std::uint8_t Nearest(int r, int g, int b) {
    // Components must be 0 to 255, or different colours would share a key; callers clamp first.
    const int key = (r << 16) | (g << 8) | b;
    if (auto it = memo_.find(key); it != memo_.end()) return it->second;
    long best = -1;
    std::uint8_t index = 0;
    for (int i = 0; i < 256; ++i) {
      const std::uint8_t* e = shown_.data() + i * 3;
      const long d = Distance(r, g, b, e[0], e[1], e[2]);
      // Strictly less, so the lower index wins a tie.
      if (best < 0 || d < best) {
        best = d;
        index = static_cast<std::uint8_t>(i);
      }
    }
    memo_.emplace(key, index);
    return index;
  }
  const std::uint8_t* Shown(std::uint8_t i) const { return shown_.data() + i * 3; }

 private:
  std::array<std::uint8_t, 768> shown_{};
  std::unordered_map<int, std::uint8_t> memo_;
};

}  // namespace

std::uint8_t NearestShown(const screen::Palette& pal, int r, int g, int b) { return Matcher(pal).Nearest(r, g, b); }

IndexedImage MapToPalette(const RgbImage& img, const screen::Palette& pal, double dither) {
  Matcher m(pal);
  IndexedImage out{img.width, img.height, std::vector<std::uint8_t>(static_cast<std::size_t>(img.width) * img.height)};
  if (dither <= 0) {
    for (int y = 0; y < img.height; ++y) {
      for (int x = 0; x < img.width; ++x) {
        const std::uint8_t* p = img.At(x, y);
        out.pixels[static_cast<std::size_t>(y) * img.width + x] = m.Nearest(p[0], p[1], p[2]);
      }
    }
    return out;
  }
  // Error rows: this row and the next, with a border pixel at each side.
  const std::size_t row = static_cast<std::size_t>(img.width + 2) * 3;
  std::vector<double> cur(row, 0.0);
  std::vector<double> next(row, 0.0);
  for (int y = 0; y < img.height; ++y) {
    // Every other row runs backwards, so that the spread error does not drift to one side in
    // visible trails.
    const bool left_to_right = (y % 2) == 0;
    const int dir = left_to_right ? 1 : -1;
    for (int i = 0; i < img.width; ++i) {
      const int x = left_to_right ? i : img.width - 1 - i;
      const std::uint8_t* p = img.At(x, y);
      double want[3];
      int c[3];
      for (int k = 0; k < 3; ++k) {
        // The + 1 skips the left border pixel, which lets the spreading below write past either
        // end of a row without a test.
        want[k] = p[k] + cur[static_cast<std::size_t>(x + 1) * 3 + k];
        c[k] = std::clamp(static_cast<int>(want[k] + 0.5), 0, 255);
      }
      const std::uint8_t index = m.Nearest(c[0], c[1], c[2]);
      out.pixels[static_cast<std::size_t>(y) * img.width + x] = index;
      const std::uint8_t* got = m.Shown(index);
      for (int k = 0; k < 3; ++k) {
        // The error is measured from the clamped value, so that a colour the palette cannot reach
        // does not pile up error without limit. At full strength an error of 16 puts 7 on the next
        // pixel in this row and 3, 5 and 1 on the row below, behind, under and ahead.
        const double e = (std::clamp(want[k], 0.0, 255.0) - got[k]) * dither;
        cur[static_cast<std::size_t>(x + 1 + dir) * 3 + k] += e * 7 / 16;
        next[static_cast<std::size_t>(x + 1 - dir) * 3 + k] += e * 3 / 16;
        next[static_cast<std::size_t>(x + 1) * 3 + k] += e * 5 / 16;
        next[static_cast<std::size_t>(x + 1 + dir) * 3 + k] += e * 1 / 16;
      }
    }
    // The row below becomes the current one, and the used row is cleared to collect errors afresh.
    std::swap(cur, next);
    std::fill(next.begin(), next.end(), 0.0);
  }
  return out;
}

}  // namespace tools
