#include <gtest/gtest.h>

#include <vector>

#include "host/frame_converter.h"
#include "host/frame_layout.h"

namespace {

using host::ComputeFrameLayout;
using host::FrameConverter;
using host::FrameLayout;

struct LayoutCase {
  int w, h;
  FrameLayout want;
};

TEST(FrameLayout, FourByThreeCentredAfterWholeMultiples) {
  const LayoutCase cases[] = {
      // Exactly 4:3: no bars; 480 rows are 2 x 200 stretched smoothly.
      {640, 480, {0, 0, 640, 480, 640, 400}},
      {320, 240, {0, 0, 320, 240, 320, 200}},
      {1280, 960, {0, 0, 1280, 960, 1280, 800}},
      // Wider than 4:3: bars left and right.
      {800, 500, {66, 0, 667, 500, 640, 400}},
      {1920, 1080, {240, 0, 1440, 1080, 1280, 1000}},
      // Taller than 4:3: bars above and below.
      {640, 800, {0, 160, 640, 480, 640, 400}},
      // Smaller than the picture: never less than one multiple.
      {200, 100, {33, 0, 133, 100, 320, 200}},
      {1, 1, {0, 0, 1, 1, 320, 200}},
  };
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
    const FrameLayout f = ComputeFrameLayout(c.w, c.h);
    EXPECT_EQ(f.x, c.want.x);
    EXPECT_EQ(f.y, c.want.y);
    EXPECT_EQ(f.width, c.want.width);
    EXPECT_EQ(f.height, c.want.height);
    EXPECT_EQ(f.scaled_width, c.want.scaled_width);
    EXPECT_EQ(f.scaled_height, c.want.scaled_height);
    // The rectangle stays inside the window.
    EXPECT_LE(f.x + f.width, c.w);
    EXPECT_LE(f.y + f.height, c.h);
  }
}

class FrameConverterTest : public testing::Test {
 protected:
  static constexpr int kPitch = 328;  // wider than a row, to catch pitch mistakes
  FrameConverterTest() : out_(static_cast<std::size_t>(kPitch) * 200, 0xDEADBEEFu) {
    vga_.SetMode(platform::kModeVga256);
  }
  std::uint32_t At(int x, int y) const { return out_[static_cast<std::size_t>(y) * kPitch + x]; }
  void SetColour(int index, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    vga_.dac[index * 3] = r;
    vga_.dac[index * 3 + 1] = g;
    vga_.dac[index * 3 + 2] = b;
  }
  platform::Vga vga_;
  FrameConverter conv_;
  std::vector<std::uint32_t> out_;
};

TEST_F(FrameConverterTest, PixelsThroughTheDacSixToEightBits) {
  SetColour(7, 63, 0, 32);
  SetColour(200, 1, 62, 16);
  vga_.dac_version++;
  vga_.memory[0] = 7;
  vga_.memory[319] = 200;
  vga_.memory[199 * 320 + 5] = 7;
  conv_.Convert(vga_, out_.data(), kPitch);
  EXPECT_EQ(At(0, 0), 0xFFFF0082u);  // 63 -> 255, 32 -> 130
  EXPECT_EQ(At(319, 0), 0xFF04FB41u);
  EXPECT_EQ(At(5, 199), 0xFFFF0082u);
  // The padding past each row is left alone.
  EXPECT_EQ(out_[320], 0xDEADBEEFu);
}

TEST_F(FrameConverterTest, PaletteConvertedOnlyWhenTheDacVersionMoves) {
  vga_.memory[10] = 3;
  SetColour(3, 63, 63, 63);
  vga_.dac_version++;
  conv_.Convert(vga_, out_.data(), kPitch);
  EXPECT_EQ(At(10, 0), 0xFFFFFFFFu);
  EXPECT_EQ(conv_.PaletteConversions(), 1);
  // New pixels with the same DAC: no new conversion.
  vga_.memory[11] = 3;
  EXPECT_TRUE(conv_.Changed(vga_));
  conv_.Convert(vga_, out_.data(), kPitch);
  EXPECT_EQ(conv_.PaletteConversions(), 1);
  EXPECT_EQ(At(11, 0), 0xFFFFFFFFu);
  // A DAC change shows once its version moves.
  SetColour(3, 0, 0, 63);
  vga_.dac_version++;
  EXPECT_TRUE(conv_.Changed(vga_));
  conv_.Convert(vga_, out_.data(), kPitch);
  EXPECT_EQ(conv_.PaletteConversions(), 2);
  EXPECT_EQ(At(10, 0), 0xFF0000FFu);
  EXPECT_FALSE(conv_.Changed(vga_));
}

TEST_F(FrameConverterTest, TextModeShowsBlack) {
  vga_.memory[0] = 15;
  conv_.Convert(vga_, out_.data(), kPitch);
  ASSERT_NE(At(0, 0), 0xFF000000u);
  vga_.SetMode(platform::kModeText);
  vga_.memory[0] = 15;
  EXPECT_TRUE(conv_.Changed(vga_));
  conv_.Convert(vga_, out_.data(), kPitch);
  for (const auto& [x, y] : {std::pair{0, 0}, {319, 0}, {160, 100}, {319, 199}}) EXPECT_EQ(At(x, y), 0xFF000000u);
  // In text mode, memory writes change nothing on the screen.
  vga_.memory[1] = 9;
  EXPECT_FALSE(conv_.Changed(vga_));
}

}  // namespace
