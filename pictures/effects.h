// Area effects and gradients of the drawing commands: rework a rectangle of
// the screen, copy one scaled, turned, slanted or rotated, fill with colour
// ramps. Colours are worked on as CurPalette components.
#pragma once

#include <cstdint>

namespace pictures {

void SmoothArea(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2);
void DimArea(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2);
void BrightenArea(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2);
void DarkenArea(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2);
void LightenArea(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2);
void NoiseArea(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2);
// Every pixel takes T's hue at its own brightness; black changes nothing.
void TintArea(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2, std::uint8_t colour);
// Pixels of the target colour become fill-pattern pixels.
void RecolourArea(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2, std::uint8_t target);
// The inside recomputed from the border colours; mode 1 mixes in the old
// colour, mode 2 keeps the old hue.
void BlendArea(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2, std::uint8_t mode);

// Copies, on a captured copy of a source inside the screen (another source, or
// a heap shortage, draws nothing). Modes: 0 scaled, 1 a quarter turn clockwise,
// 2 half a turn, 3 a quarter turn anticlockwise, 4 mirrored.
void CopyArea(std::int16_t sx1, std::int16_t sy1, std::int16_t sx2, std::int16_t sy2, std::int16_t tx1,
              std::int16_t ty1, std::int16_t tx2, std::int16_t ty2, std::uint8_t mode);
void SlantArea(std::int16_t sx1, std::int16_t sy1, std::int16_t sx2, std::int16_t sy2, std::int16_t tx, std::int16_t ty,
               std::int16_t shift);
// Turned anticlockwise by `angle` degrees about the target point. The sine and
// cosine of multiples of 90 degrees are taken exact.
void RotateArea(std::int16_t sx1, std::int16_t sy1, std::int16_t sx2, std::int16_t sy2, std::int16_t tx,
                std::int16_t ty, std::uint16_t angle);

void GradientBox(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2, std::uint8_t a, std::uint8_t b);
void DitherBox(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2, std::uint8_t a, std::uint8_t b,
               std::uint16_t jitter);
void GradientEllipse(std::int16_t x, std::int16_t y, std::uint16_t rx, std::uint16_t ry, std::uint8_t a,
                     std::uint8_t b);
void DitherEllipse(std::int16_t x, std::int16_t y, std::uint16_t rx, std::uint16_t ry, std::uint8_t a, std::uint8_t b,
                   std::uint16_t jitter);
void GradientSpan(std::int16_t xa, std::int16_t xb, std::int16_t y, std::uint8_t a, std::uint8_t b);
void DitherSpan(std::int16_t xa, std::int16_t xb, std::int16_t y, std::uint8_t a, std::uint8_t b, std::uint16_t jitter);

}  // namespace pictures
