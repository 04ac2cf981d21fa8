// The VGA colour table: whole-table loads and reads, single entries, fades.
#pragma once

#include <array>
#include <cstdint>

namespace screen {

// 256 entries of red, green, blue, each 0 to 63.
using Palette = std::array<std::uint8_t, 768>;

void SetAllPalette(const Palette& pal);
void GetAllPalette(Palette& pal);
void SetDacColor(std::uint8_t index, std::uint8_t r, std::uint8_t g, std::uint8_t b);
// Fades the screen from `pal` to black in 100 steps; leaves the DAC black.
void FadeOut(const Palette& pal);

}  // namespace screen
