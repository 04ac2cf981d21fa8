/*
 * Computes the 256 standard colours as a value, which MakeStdPalette stores in CurPalette and
 * loads into the DAC.
 */
#include "pictures/std_palette.h"

#include <cstdint>

#include "pictures/picture.h"

namespace pictures {

namespace {

constexpr std::uint8_t kBase[16][3] = {
    {0, 0, 0},    {0, 0, 28}, {0, 28, 0}, {0, 28, 28}, {28, 0, 0}, {28, 0, 28}, {28, 18, 0}, {49, 49, 49},
    {13, 13, 13}, {0, 0, 63}, {9, 63, 9}, {0, 63, 63}, {63, 5, 5}, {44, 0, 63}, {56, 56, 9}, {63, 63, 63},
};

void SetEntry(screen::Palette& p, int index, int r, int g, int b) {
  p[static_cast<std::size_t>(index) * 3] = static_cast<std::uint8_t>(r);
  p[static_cast<std::size_t>(index) * 3 + 1] = static_cast<std::uint8_t>(g);
  p[static_cast<std::size_t>(index) * 3 + 2] = static_cast<std::uint8_t>(b);
}

}  // namespace

screen::Palette StandardPalette() {
  screen::Palette p{};
  for (int i = 0; i < 16; ++i) SetEntry(p, i, kBase[i][0], kBase[i][1], kBase[i][2]);
  for (int r = 1; r <= 14; ++r) {
    // Full strength of the row, with h, t and q as its half, three quarters and quarter. Row 1 has
    // a = 11, h = 5, t = 8, q = 2; row 14 has a = 63, the highest component allowed.
    const int a = 4 * r + 7;
    const int h = a / 2;
    const int t = (3 * a) / 4;
    const int q = a / 4;
    const int g = 4 * r + 3;
    const int hues[16][3] = {
        {a, h, h}, {a, a, 0}, {a, t, 0}, {a, h, 0}, {a, 0, 0}, {a, 0, h}, {a, 0, t}, {a, 0, a},
        {t, 0, a}, {0, 0, a}, {0, h, a}, {0, a, a}, {0, a, h}, {0, a, 0}, {t, a, q}, {g, g, g},
    };
    for (int k = 0; k < 16; ++k) SetEntry(p, 16 * r + k, hues[k][0], hues[k][1], hues[k][2]);
  }
  // Reads entries 224 to 238, so the rows above must be filled first. Each component moves halfway
  // to 63: 0 becomes 31, 31 becomes 47 and 63 stays.
  for (int k = 0; k < 15; ++k) {
    for (int c = 0; c < 3; ++c) {
      const int v = p[static_cast<std::size_t>(224 + k) * 3 + static_cast<std::size_t>(c)];
      p[static_cast<std::size_t>(240 + k) * 3 + static_cast<std::size_t>(c)] = static_cast<std::uint8_t>((v + 63) / 2);
    }
  }
  SetEntry(p, 255, 63, 63, 63);
  return p;
}

void MakeStdPalette() {
  CurPalette = StandardPalette();
  screen::SetAllPalette(CurPalette);
}

}  // namespace pictures
