#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "host/frame_converter.h"
#include "host/frame_layout.h"
#include "host/frame_scaler.h"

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

namespace {

// The picture enlarged by whole multiples, then filtered linearly at each
// window pixel's centre: the scaler's result, worked out the long way.
std::vector<std::uint32_t> SlowScale(const std::vector<std::uint32_t>& src, const host::FrameLayout& f) {
  const int kx = f.scaled_width / 320, ky = f.scaled_height / 200;
  auto big = [&](int x, int y, int shift) {
    x = std::clamp(x, 0, f.scaled_width - 1);
    y = std::clamp(y, 0, f.scaled_height - 1);
    return double(src[static_cast<std::size_t>(y / ky) * 320 + static_cast<std::size_t>(x / kx)] >> shift & 0xFF);
  };
  std::vector<std::uint32_t> out(static_cast<std::size_t>(f.width) * f.height);
  for (int y = 0; y < f.height; ++y) {
    const double v = std::max((y + 0.5) * f.scaled_height / f.height - 0.5, 0.0);
    for (int x = 0; x < f.width; ++x) {
      const double u = std::max((x + 0.5) * f.scaled_width / f.width - 0.5, 0.0);
      const int x0 = static_cast<int>(u), y0 = static_cast<int>(v);
      const double fx = u - x0, fy = v - y0;
      std::uint32_t p = 0xFF000000u;
      for (const int shift : {0, 8, 16}) {
        const double top = big(x0, y0, shift) * (1 - fx) + big(x0 + 1, y0, shift) * fx;
        const double bottom = big(x0, y0 + 1, shift) * (1 - fx) + big(x0 + 1, y0 + 1, shift) * fx;
        p |= static_cast<std::uint32_t>(std::lround(top * (1 - fy) + bottom * fy)) << shift;
      }
      out[static_cast<std::size_t>(y) * f.width + x] = p;
    }
  }
  return out;
}

int Channel(std::uint32_t p, int shift) { return static_cast<int>(p >> shift & 0xFF); }

// Sharp then smooth, as the renderer's path does it; black bars; and after a
// change only the rows it reaches are drawn, to the same result as a full draw.
TEST(FrameScaler, SharpThenSmoothIntoTheRectangleAndOnlyWhatChanged) {
  std::vector<std::uint32_t> src(64000);
  for (std::size_t i = 0; i < src.size(); ++i) src[i] = 0xFF000000u | static_cast<std::uint32_t>(i * 2654435761u >> 8);
  for (const auto& [w, h] : {std::pair{800, 500}, {640, 480}, {1920, 1080}, {700, 600}, {200, 100}}) {
    SCOPED_TRACE(testing::Message() << w << "x" << h);
    constexpr int kSlack = 8;  // a row longer than the window, to catch pitch mistakes
    const int pitch = w + kSlack;
    host::FrameScaler scaler;
    scaler.SetWindow(w, h);
    const host::FrameLayout f = scaler.Layout();
    std::vector<std::uint32_t> window(static_cast<std::size_t>(pitch) * h, 0x12345678u);
    host::ChangedRows none{};
    EXPECT_EQ(scaler.Scale(src.data(), none, window.data(), pitch), (std::pair{0, h})) << "all drawn at first";
    const std::vector<std::uint32_t> want = SlowScale(src, f);
    int worst = 0;
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        const std::uint32_t got = window[static_cast<std::size_t>(y) * pitch + x];
        const bool inside = x >= f.x && x < f.x + f.width && y >= f.y && y < f.y + f.height;
        if (!inside) {
          ASSERT_EQ(got, 0xFF000000u) << "bar at " << x << "," << y;
          continue;
        }
        const std::uint32_t p = want[static_cast<std::size_t>(y - f.y) * f.width + (x - f.x)];
        for (const int s : {0, 8, 16}) worst = std::max(worst, std::abs(Channel(got, s) - Channel(p, s)));
      }
    }
    EXPECT_LE(worst, 2) << "levels apart from the filtered picture";
    EXPECT_EQ(window[static_cast<std::size_t>(h - 1) * pitch + w], 0x12345678u) << "past the row's end";

    // Rows 10 and 150 change: the result is that of a full draw of the new picture.
    std::vector<std::uint32_t> changed_src = src;
    host::ChangedRows rows{};
    for (const int r : {10, 150}) {
      rows[static_cast<std::size_t>(r)] = true;
      for (int x = 0; x < 320; ++x) changed_src[static_cast<std::size_t>(r) * 320 + x] ^= 0x00FFFFFFu;
    }
    const auto [first, last] = scaler.Scale(changed_src.data(), rows, window.data(), pitch);
    EXPECT_LE(first, f.y + 10 * f.height / 200) << "the band begins at the first changed row";
    EXPECT_GE(last, f.y + 151 * f.height / 200 - 1) << "and ends past the last";
    EXPECT_LT(last - first, h) << "not the whole window";
    host::FrameScaler fresh;
    fresh.SetWindow(w, h);
    std::vector<std::uint32_t> full(window.size(), 0x12345678u);
    fresh.Scale(changed_src.data(), none, full.data(), pitch);
    EXPECT_TRUE(full == window) << "a partial draw differs from a full one";
    EXPECT_EQ(scaler.Scale(changed_src.data(), none, window.data(), pitch), (std::pair{0, 0})) << "nothing changed";
  }
}

}  // namespace
