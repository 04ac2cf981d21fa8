/*
 * Draws lines, outlines, bars and images into emulated video memory and compares the resulting
 * bytes with pixels worked out by hand. The drawing calls take colour, pattern, thickness and
 * write mode from settings that stay in force between calls, so a test calls the setters first,
 * then draws, then reads back through Lit(), at() or vram(). What one call draws also stays in
 * memory, so a test that compares whole pictures zeroes the segment between cases.
 */
#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "platform/video.h"
#include "screen/vga_draw.h"
#include "tests/screen_fixture.h"
#include "tests/test_machine.h"

namespace {

using testing_support::Pixels;
using DrawTest = testing_support::ScreenFixture;

TEST_F(DrawTest, LinesWalkAsBresenham) {
  struct Case {
    int x1, y1, x2, y2;
    Pixels want;
  };
  // For (0,0) to (3,1) the error term starts at 2*1 - 3 = -1, so the first step is level. It then
  // becomes 1 and the second step goes diagonally to (2,1), after which it is negative again and
  // the last step is level. The same line drawn from its other end must cover the same pixels.
  const std::vector<Case> cases = {
      {5, 5, 5, 5, {{5, 5}}},
      {0, 0, 3, 1, {{0, 0}, {1, 0}, {2, 1}, {3, 1}}},
      {3, 1, 0, 0, {{3, 1}, {2, 1}, {1, 0}, {0, 0}}},
      {0, 0, 1, 3, {{0, 0}, {0, 1}, {1, 2}, {1, 3}}},
      {-2, 0, 1, 0, {{0, 0}, {1, 0}}},  // clipped at the left
  };
  for (const Case& c : cases) {
    std::fill_n(vram(), 65536, 0);
    screen::Line(static_cast<std::int16_t>(c.x1), static_cast<std::int16_t>(c.y1), static_cast<std::int16_t>(c.x2),
                 static_cast<std::int16_t>(c.y2));
    EXPECT_EQ(Lit(), c.want) << c.x1 << "," << c.y1 << " -> " << c.x2 << "," << c.y2;
  }
}

TEST_F(DrawTest, LinePatternRunsOnAcrossLinesAndThicknessFollowsSteepness) {
  // Pattern bits are taken from the low end: Ch is 1100b, so counts 0 and 1 stay dark while 2 and
  // 3 are drawn.
  screen::SetLineStyle(1, 0, 1);  // CCCCh: two off, two on
  screen::SetBkColor(0);
  screen::SetColor(7);
  screen::Line(0, 0, 3, 0);
  screen::Line(4, 0, 7, 0);  // the counter goes on from 4
  EXPECT_EQ(Lit(), (Pixels{{2, 0}, {3, 0}, {6, 0}, {7, 0}}));
  // Dark pixels of the pattern are counted too: eight positions walked, four drawn.
  EXPECT_EQ(screen::Graph.LinePixelCount, 8u);

  std::fill_n(vram(), 65536, 0);
  screen::SetLineStyle(0, 0, 3);
  screen::Line(10, 10, 10, 12);  // steep: thickness across x
  EXPECT_EQ(Lit(), (Pixels{{9, 10}, {10, 10}, {11, 10}, {9, 11}, {10, 11}, {11, 11}, {9, 12}, {10, 12}, {11, 12}}));
  // The counter restarted with SetLineStyle and moves once per step along the line, so nine drawn
  // pixels count as three.
  EXPECT_EQ(screen::Graph.LinePixelCount, 3u);
}

TEST_F(DrawTest, RectangleOutlines) {
  struct Case {
    int x1, y1, x2, y2;
    std::size_t count;
  };
  // X1 = X2: top, bottom and one vertical edge; Y1 = Y2: one row.
  const std::vector<Case> cases = {
      {5, 5, 5, 9, 5}, {5, 5, 9, 5, 5}, {5, 5, 9, 9, 16}, {9, 9, 5, 5, 16}, {5, 5, 6, 6, 4}};
  Pixels first;
  for (const Case& c : cases) {
    std::fill_n(vram(), 65536, 0);
    screen::Rectangle(static_cast<std::int16_t>(c.x1), static_cast<std::int16_t>(c.y1), static_cast<std::int16_t>(c.x2),
                      static_cast<std::int16_t>(c.y2));
    EXPECT_EQ(Lit().size(), c.count) << c.x1 << "," << c.y1 << "," << c.x2 << "," << c.y2;
  }
  std::fill_n(vram(), 65536, 0);
  screen::Rectangle(5, 5, 9, 9);
  first = Lit();
  std::fill_n(vram(), 65536, 0);
  // Only the x values are swapped here, so each axis has to be put in order by itself.
  screen::Rectangle(9, 5, 5, 9);
  EXPECT_EQ(Lit(), first);
}

TEST_F(DrawTest, RectanglePatternOrderIsTopRightLeftBottom) {
  // Pattern bit 0 only: every 16th styled pixel is drawn, starting with the first.
  screen::SetLineStyle(4, 0x0001, 1);
  // Bit 0 comes round at counts 0, 16 and 32. Count 16 is the seventh pixel of the right edge, y =
  // 8 - 6 = 2, and count 32 is the seventh of the bottom row, x = 9 - 6 = 3. The vertical edges
  // leave out the corners, otherwise these positions would shift.
  screen::Rectangle(0, 0, 9, 9);
  // Top: x 9..0 (pixels 0-9), right: y 8..1 (10-17), left: y 8..1 (18-25), bottom: x 9..0 (26-35).
  EXPECT_EQ(Lit(), (Pixels{{9, 0}, {9, 2}, {3, 9}}));
}

TEST_F(DrawTest, BarFillsInOrderAndClips) {
  screen::SetFillStyle(1, 9);
  // Both corners are given in reverse and both ends are included: 5 to 10 is six pixels each way,
  // 36 in all.
  screen::Bar(10, 10, 5, 5);
  EXPECT_EQ(Lit().size(), 36u);
  EXPECT_EQ(at(5, 5), 9);
  EXPECT_EQ(at(10, 10), 9);
  std::fill_n(vram(), 65536, 0);
  screen::Bar(-20, -20, -1, -1);
  screen::Bar(320, 0, 400, 10);
  EXPECT_TRUE(Lit().empty());
  // Only columns 315 to 319 and rows 195 to 199 are on the screen, which leaves 5 * 5 pixels.
  screen::Bar(315, 195, 330, 210);
  EXPECT_EQ(Lit().size(), 25u);
  EXPECT_EQ(vram()[64000], 0);  // nothing past the visible screen
}

TEST_F(DrawTest, BarUsesPatternRowOfTheNextScreenRow) {
  screen::SetFillStyle(3, 4);  // 80 40 20 ...: row r has bit (7 - r), i.e. pixel x = 7 - r
  screen::Bar(0, 0, 7, 7);
  for (int y = 0; y < 8; ++y) {
    // Screen row 0 takes pattern row 1 and lights x = 6. Screen row 7 wraps round to pattern row 0
    // and lights x = 7.
    const int want_x = 7 - ((y + 1) % 8);
    for (int x = 0; x < 8; ++x) EXPECT_EQ(at(x, y), x == want_x ? 4 : 0) << x << "," << y;
  }
  // A fill run uses row y mod 8.
  screen::FillRun(0, 7, 20);
  EXPECT_EQ(at(7 - (20 % 8), 20), 4);
}

TEST_F(DrawTest, WriteModesCombine) {
  struct Case {
    std::uint16_t mode;
    std::uint8_t screen_byte, col, want;
  };
  // In order: 0 stores the colour, 1 is exclusive or (0F ^ FF = F0), 2 is or, 3 is and (0F & 3C =
  // 0C), 4 stores the inverted colour, and 5 stores the colour unless it is zero, in which case
  // the old byte stays.
  const std::vector<Case> cases = {{0, 0x0F, 0xF0, 0xF0}, {1, 0x0F, 0xFF, 0xF0}, {2, 0x0F, 0xF0, 0xFF},
                                   {3, 0x0F, 0x3C, 0x0C}, {4, 0x0F, 0x0F, 0xF0}, {5, 0x0F, 0x00, 0x0F},
                                   {5, 0x0F, 0x22, 0x22}};
  for (const Case& c : cases) {
    screen::SetWriteMode(c.mode);
    vram()[0] = c.screen_byte;
    screen::PutPixel(0, 0, c.col);
    EXPECT_EQ(at(0, 0), c.want) << "mode " << c.mode;
  }
  // A rejected mode sets GraphError and leaves the last valid mode, 5, in force.
  screen::SetWriteMode(6);
  EXPECT_EQ(screen::Graph.GraphError, screen::grInvalidMode);
  EXPECT_EQ(screen::GetWriteMode(), 5);
}

TEST_F(DrawTest, StyleSettersAndErrors) {
  screen::SetFillStyle(3, 7);
  // Pattern 13 is refused as a whole: the colour that came with it is not taken over either.
  screen::SetFillStyle(13, 9);
  EXPECT_EQ(screen::Graph.GraphError, screen::grInvalidFillPattern);
  EXPECT_EQ(screen::Graph.FillColor, 7);
  EXPECT_EQ(screen::Graph.FillPatternNo, 3);
  screen::SetFillStyle(12, 8);
  EXPECT_EQ(screen::Graph.FillPattern[0], 0x80);  // the user pattern keeps the bytes
  EXPECT_EQ(screen::Graph.FillPatternNo, 12);

  screen::SetLineStyle(0, 0, 5);
  screen::Line(0, 0, 3, 0);
  // Thickness 0 keeps the old thickness of 5, but the call still restarts the pixel counter that
  // the line before had moved.
  screen::SetLineStyle(0, 0, 0);
  EXPECT_EQ(screen::Graph.Thickness, 5);
  EXPECT_EQ(screen::Graph.LinePixelCount, 0u);
  screen::SetLineStyle(5, 0, 1);
  EXPECT_EQ(screen::Graph.GraphError, screen::grInvalidLineStyle);
  EXPECT_EQ(screen::Graph.Thickness, 5);
}

TEST_F(DrawTest, GetPixelOffScreenAndClearScreen) {
  // With every byte set to 3, a 0 from GetPixel can't have been read from memory.
  std::fill_n(vram(), 65536, 3);
  EXPECT_EQ(screen::GetPixel(-1, 0), 0);
  EXPECT_EQ(screen::GetPixel(320, 0), 0);
  EXPECT_EQ(screen::GetPixel(0, 200), 0);
  EXPECT_EQ(screen::GetPixel(319, 199), 3);
  screen::MoveTo(40, 50);
  screen::SetBkColor(6);
  screen::ClearScreen();
  EXPECT_EQ(screen::Graph.CurX, 0);
  EXPECT_EQ(screen::Graph.CurY, 0);
  // The clear covers the whole 64K segment, including the bytes after the 64000 visible ones.
  EXPECT_EQ(vram()[65535], 6);
  EXPECT_EQ(vram()[0], 6);
}

// Builds an image block: width and height as two little-endian words, then one byte per pixel from
// offset 4. The header holds the true sizes, not the sizes less one.
std::vector<std::uint8_t> Block(int w, int h, std::uint8_t fill) {
  std::vector<std::uint8_t> b(static_cast<std::size_t>(w * h + 4), fill);
  b[0] = static_cast<std::uint8_t>(w);
  b[1] = static_cast<std::uint8_t>(w >> 8);
  b[2] = static_cast<std::uint8_t>(h);
  b[3] = static_cast<std::uint8_t>(h >> 8);
  return b;
}

TEST_F(DrawTest, PutImageIsNeverCutAtTheRightButIsCutAtTheBottom) {
  const auto b = Block(100, 100, 5);
  // 250 + 100 passes column 320, so the image is left out completely. Below, 150 + 100 passes row
  // 200 and just the first 50 rows are drawn.
  screen::PutImage(250, 0, b, 0);
  EXPECT_TRUE(Lit().empty());
  screen::PutImage(0, 150, b, 0);
  EXPECT_EQ(Lit().size(), 100u * 50u);
  EXPECT_EQ(vram()[64000], 0);
  std::fill_n(vram(), 65536, 0);
  screen::PutImage(-1, 0, b, 0);
  screen::PutImage(0, -1, b, 0);
  screen::PutImage(0, 200, b, 0);
  EXPECT_TRUE(Lit().empty());
  // Right of the screen nothing fits, however wide the block.
  for (const std::int16_t x : {320, 321, 400, 32767}) {
    // At x = 320 on row 199 the plain offset is 199 * 320 + 320 = 64000, the first byte after the
    // visible screen, which is checked at the end.
    screen::PutImage(x, 199, Block(1, 1, 5), 0);
    screen::PutImage(x, 0, b, 0);
  }
  EXPECT_TRUE(Lit().empty());
  EXPECT_EQ(vram()[64000], 0);
}

TEST_F(DrawTest, PutImageModeSkipsZeroBytes) {
  auto b = Block(2, 1, 0);
  b[4] = 0;
  b[5] = 9;
  vram()[0] = 3;
  vram()[1] = 3;
  screen::PutImage(0, 0, b, 5);
  EXPECT_EQ(at(0, 0), 3);
  EXPECT_EQ(at(1, 0), 9);
  // Mode 1 combines 9 with the 9 already there, giving 0.
  screen::PutImage(0, 0, b, 1);
  EXPECT_EQ(at(1, 0), 0);
}

TEST_F(DrawTest, GetImageRoundTripAndBounds) {
  // Neighbours differ by 7 across and by 2240 mod 256 = 192 down, so an image shifted by one
  // column or row would show.
  for (int i = 0; i < 64000; ++i) vram()[i] = static_cast<std::uint8_t>(i * 7);
  // The corners are in reverse order; 10 to 30 is 21 columns, 10 to 20 is 11 rows, and the header
  // adds 4 bytes.
  EXPECT_EQ(screen::ImageSize(30, 20, 10, 10), 21 * 11 + 4);
  std::vector<std::uint8_t> buf(screen::ImageSize(10, 10, 30, 20));
  screen::GetImage(30, 20, 10, 10, buf);
  EXPECT_EQ(buf[0] | buf[1] << 8, 21);
  EXPECT_EQ(buf[2] | buf[3] << 8, 11);
  EXPECT_EQ(screen::ImagePixel(buf, 3, 2), at(13, 12));
  EXPECT_EQ(screen::ImagePixel(buf, 21, 10), 0);  // outside the block
  std::vector<std::uint8_t> copy(vram(), vram() + 64000);
  std::fill_n(vram(), 65536, 0);
  screen::PutImage(10, 10, buf, 0);
  EXPECT_EQ(at(30, 20), copy[20 * 320 + 30]);
  // A block too small for the rectangle is filled only as far as it goes.
  std::vector<std::uint8_t> small(10, 0xEE);
  // Eight bytes hold the header and four pixels, so byte 8 must keep its EEh.
  screen::GetImage(0, 0, 99, 99, std::span<std::uint8_t>(small.data(), 8));
  EXPECT_EQ(small[8], 0xEE);
  // A rectangle off the screen reads inside the video segment.
  std::vector<std::uint8_t> off(screen::ImageSize(-5, 198, 5, 205));
  screen::GetImage(-5, 198, 5, 205, off);
}

TEST_F(DrawTest, TemporarySolidLinePutsSettingsBack) {
  screen::SetLineStyle(2, 0, 3);
  screen::Line(0, 0, 4, 0);
  {
    screen::TemporarySolidLine solid;
    EXPECT_EQ(screen::Graph.LinePattern, 0xFFFF);
    EXPECT_EQ(screen::Graph.Thickness, 1);
    screen::Line(0, 50, 30, 50);
  }
  EXPECT_EQ(screen::Graph.LinePattern, 0xFC78);
  EXPECT_EQ(screen::Graph.Thickness, 3);
  // The first line left the counter at 5. The 31 pixels drawn inside the scope must not show in
  // it, or a patterned line would go on at the wrong bit afterwards.
  EXPECT_EQ(screen::Graph.LinePixelCount, 5u);
}

TEST_F(DrawTest, InitAndCloseSwitchModes) {
  screen::InitVga();
  EXPECT_EQ(screen::Graph.GraphError, 0);
  EXPECT_EQ(tm.machine().vga.mode, platform::kModeVga256);
  screen::CloseVga();
  EXPECT_EQ(tm.machine().vga.mode, platform::kModeText);
  EXPECT_TRUE(tm.machine().vga.default_palette_loading);
}

}  // namespace
