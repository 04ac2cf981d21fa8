#include "atlas/shows_picture.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>

namespace atlas {

namespace {
// Pixels of other colours beyond this share of the screen are a picture.
constexpr int kPictureShareOf1000 = 15;
}  // namespace

bool ShowsPicture(const Shot& shot, const std::vector<app::Box>& text) {
  std::map<std::uint32_t, int> counts;
  int seen = 0;
  for (int y = 0; y < kPromptTop; ++y) {
    for (int x = 0; x < 320; ++x) {
      const bool in_text = std::any_of(text.begin(), text.end(), [x, y](const app::Box& b) {
        return x >= b.x1 && x <= b.x2 && y >= b.y1 && y <= b.y2;
      });
      if (in_text) continue;
      const std::size_t c = shot.vram[static_cast<std::size_t>(y) * 320 + x] * 3u;
      // Colours, not indexes: two indexes of one colour are one ground.
      ++counts[(std::uint32_t{shot.dac[c]} << 16) | (std::uint32_t{shot.dac[c + 1]} << 8) | shot.dac[c + 2]];
      ++seen;
    }
  }
  std::array<int, 2> grounds{};
  for (const auto& [colour, n] : counts) {
    if (n > grounds[0]) {
      grounds[1] = grounds[0];
      grounds[0] = n;
    } else if (n > grounds[1]) {
      grounds[1] = n;
    }
  }
  const int others = seen - grounds[0] - grounds[1];
  return others * 1000 > seen * kPictureShareOf1000;
}

}  // namespace atlas
