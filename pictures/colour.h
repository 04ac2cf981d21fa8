// Colour matching against the current palette.
#pragma once

#include <cstdint>

#include "screen/palette.h"

namespace pictures {

// Largest of the three absolute component differences.
int ColourDistance(const std::uint8_t* entry, std::uint8_t r, std::uint8_t g, std::uint8_t b);

// The lowest index of `pal` nearest to (r, g, b).
std::uint8_t NearestIn(const screen::Palette& pal, std::uint8_t r, std::uint8_t g, std::uint8_t b);

// The same against CurPalette.
std::uint8_t NearestColour(std::uint8_t r, std::uint8_t g, std::uint8_t b);

// NearestColour answered from the last 48 distinct triples asked for.
std::uint8_t CachedColour(std::uint8_t r, std::uint8_t g, std::uint8_t b);
// Forgets the cached answers (a gradient fill does this at its start).
void ClearColourCache();

// The CurPalette components of the screen pixel at (x, y); entry 0 off the screen.
void PixelRGB(std::int16_t x, std::int16_t y, std::uint8_t& r, std::uint8_t& g, std::uint8_t& b);

}  // namespace pictures
