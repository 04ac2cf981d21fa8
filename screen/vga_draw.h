// The drawing module of the 256-colour mode: one global drawing state and the
// basic operations on video memory (pixels, lines, rectangles, bars, images).
#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace screen {

inline constexpr int kMaxX = 319;
inline constexpr int kMaxY = 199;
inline constexpr int kBytesPerRow = 320;

// Write modes.
inline constexpr std::uint16_t CopyPut = 0;
inline constexpr std::uint16_t XorPut = 1;
inline constexpr std::uint16_t OrPut = 2;
inline constexpr std::uint16_t AndPut = 3;
inline constexpr std::uint16_t NotPut = 4;
inline constexpr std::uint16_t SkipZeroPut = 5;

// GraphError codes.
inline constexpr std::uint16_t grOk = 0;
inline constexpr std::uint16_t grInvalidMode = 3;
inline constexpr std::uint16_t grInvalidJustify = 4;
inline constexpr std::uint16_t grInvalidDirection = 5;
inline constexpr std::uint16_t grFontNotFound = 6;
inline constexpr std::uint16_t grInvalidLineStyle = 8;
inline constexpr std::uint16_t grNoFontSlot = 9;
inline constexpr std::uint16_t grInvalidFont = 10;
inline constexpr std::uint16_t grNoFloodMem = 11;
inline constexpr std::uint16_t grNoScanMem = 12;
inline constexpr std::uint16_t grInvalidFillPattern = 13;
inline constexpr std::uint16_t grNotDetected = 14;

struct DrawState {
  std::uint8_t Color = 255;
  std::uint8_t FillColor = 80;
  std::uint8_t BkColor = 0;
  std::uint16_t WriteMode = CopyPut;
  std::int16_t CurX = 0;
  std::int16_t CurY = 0;
  std::uint16_t FillPatternNo = 1;
  std::array<std::uint8_t, 8> FillPattern{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
  std::uint16_t LineStyle = 0;
  std::uint16_t LinePattern = 0xFFFF;
  std::uint16_t Thickness = 1;
  std::uint32_t LinePixelCount = 0;
  bool SteepLine = false;
  std::uint16_t AspectNum = 5;
  std::uint16_t AspectDen = 6;
  std::uint16_t FillBufSize = 4096;
  std::uint16_t GraphError = grOk;
  std::uint8_t SavedTextMode = 3;
};

// The module's drawing state.
extern DrawState Graph;

void InitVga();
void CloseVga();
void ClearScreen();

void SetColor(std::uint8_t color);
std::uint16_t GetColor();
void SetBkColor(std::uint8_t color);
std::uint8_t GetBkColor();
void SetWriteMode(std::uint16_t mode);
std::uint16_t GetWriteMode();
void SetFillStyle(std::uint16_t pattern, std::uint8_t color);
void SetLineStyle(std::uint16_t style, std::uint16_t pattern, std::uint16_t thickness);

void MoveTo(std::int16_t x, std::int16_t y);
void LineTo(std::int16_t x, std::int16_t y);
void Line(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2);
void PutPixel(std::int16_t x, std::int16_t y, std::uint8_t color);
std::uint8_t GetPixel(std::int16_t x, std::int16_t y);
void Rectangle(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2);
void Bar(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2);

// An ImageBlock: word width, word height, then width x height bytes.
std::uint16_t ImageSize(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2);
// Copies a screen rectangle into `buf`. Rows off the screen are read where the
// 16-bit offset wraps in the video segment; nothing is written past `buf`.
void GetImage(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2, std::span<std::uint8_t> buf);
void PutImage(std::int16_t x, std::int16_t y, std::span<const std::uint8_t> buf, std::uint8_t mode);
// Byte 4 + y * W + x of the block; 0 for an index outside it.
std::uint8_t ImagePixel(std::span<const std::uint8_t> buf, std::uint16_t x, std::uint16_t y);

// Shared with the other parts of the drawing module (text, curves, fills).

// One pixel through the write mode, clipped to the screen.
void WritePixel(int x, int y, std::uint8_t color);
// One styled line pixel (pattern bit, thickness, counter).
void StyledPixel(int x, int y);
// A fill-pattern pixel of row y (pattern row y mod 8) through the write mode.
void FillPixel(int x, int y);
// Fills columns x1..x2 of row y with the fill pattern (pattern row y mod 8), clipped.
void FillRun(int x1, int x2, int y);

// Draws with a solid line of thickness 1 for its lifetime, then puts the line
// settings back.
class TemporarySolidLine {
 public:
  TemporarySolidLine();
  ~TemporarySolidLine();
  TemporarySolidLine(const TemporarySolidLine&) = delete;
  TemporarySolidLine& operator=(const TemporarySolidLine&) = delete;

 private:
  std::uint16_t style_, pattern_, thickness_;
  std::uint16_t count_low_;
};

}  // namespace screen
