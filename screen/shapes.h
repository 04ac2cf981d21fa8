// The shape operations of the drawing module: circles and ellipses (outlined
// or filled), polylines, filled polygons, and the two flood fills.
#pragma once

#include <cstdint>
#include <span>

namespace screen {

struct PointType {
  std::int16_t X = 0;
  std::int16_t Y = 0;
};

// Ellipse (x, y, r, r * AspectNum div AspectDen), the product and quotient in 16 bits.
void Circle(std::int16_t x, std::int16_t y, std::uint16_t r);
// Outline of single pixels in Color; a radius of 0 draws a solid line.
void Ellipse(std::int16_t x, std::int16_t y, std::uint16_t rx, std::uint16_t ry);
// The outline of Ellipse with the rows strictly inside it pattern-filled.
void FillEllipse(std::int16_t x, std::int16_t y, std::uint16_t rx, std::uint16_t ry);

// LineTo through the first n points (not closed); the current position is kept.
// Only the points given are used, whatever n says.
void DrawPoly(std::int16_t n, std::span<const PointType> points);
// Pattern-filled inside of the first n points, then the closed outline.
// GraphError 12 (nothing drawn) when the run list has no heap or overflows.
void FillPoly(std::uint16_t n, std::span<const PointType> points);

// Fills the area around (x, y) bounded by pixels of colour `border`.
// GraphError 11 when the visited list has no heap or fills up.
void FloodFill(std::int16_t x, std::int16_t y, std::uint16_t border);
// Fills the connected area of pixels having the colour of (x, y).
void FillSameColor(std::int16_t x, std::int16_t y);

std::uint16_t GetFillBufSize();

}  // namespace screen
