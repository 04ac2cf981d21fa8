#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "pictures/colour.h"
#include "pictures/effects.h"
#include "pictures/picture.h"
#include "pictures/std_palette.h"
#include "platform/dos.h"
#include "platform/heap.h"
#include "screen/shapes.h"
#include "screen/vga_draw.h"
#include "tests/picture_files.h"

namespace {

class EffectsTest : public ::testing::Test {
 protected:
  EffectsTest() {
    pictures::InitPictures();
    pictures::MakeStdPalette();
    screen::ClearScreen();
  }
  std::uint8_t* vram() { return pm.machine().vga.memory.data(); }
  std::uint8_t At(int x, int y) { return vram()[x + 320 * y]; }
  void Set(int x, int y, std::uint8_t c) { vram()[x + 320 * y] = c; }
  std::vector<std::uint8_t> Screen() { return {vram(), vram() + 64000}; }
  // A 4 x 3 picture of different colours at (x, y).
  void Figure(int x, int y) {
    for (int j = 0; j < 3; ++j) {
      for (int i = 0; i < 4; ++i) Set(x + i, y + j, static_cast<std::uint8_t>(16 + 4 * j + i));
    }
  }
  std::uint8_t Nearest(int r, int g, int b) {
    return pictures::NearestColour(static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g),
                                   static_cast<std::uint8_t>(b));
  }
  int Comp(std::uint8_t colour, int k) { return pictures::CurPalette[colour * 3u + static_cast<unsigned>(k)]; }
  testing_support::PictureMachine pm;
};

TEST_F(EffectsTest, ComponentEffectsAtTheirLimits) {
  struct Case {
    const char* what;
    void (*effect)(std::int16_t, std::int16_t, std::int16_t, std::int16_t);
    std::uint8_t before, after;
  };
  const std::vector<Case> cases = {
      {"lighten white", pictures::LightenArea, 15, 15},
      {"darken black", pictures::DarkenArea, 0, 0},
      {"dim white", pictures::DimArea, 15, 223},
      {"brighten white", pictures::BrightenArea, 15, 15},
  };
  for (const Case& c : cases) {
    Set(5, 5, c.before);
    Set(6, 5, c.before);
    c.effect(6, 5, 5, 5);  // corners in either order
    EXPECT_EQ(At(5, 5), c.after) << c.what;
    EXPECT_EQ(At(6, 5), c.after) << c.what;
  }
  EXPECT_EQ(Nearest(56, 56, 56), 223);
}

TEST_F(EffectsTest, TintWithBlackChangesNothingAndOtherwiseKeepsBrightness) {
  Figure(10, 10);
  const auto before = Screen();
  pictures::TintArea(0, 0, 319, 199, 0);
  EXPECT_EQ(Screen(), before);
  // A white pixel tinted with pure blue (0, 0, 63) becomes (0, 0, 63): 189 / 63 = 3 times, limited.
  Set(1, 1, 15);
  pictures::TintArea(1, 1, 1, 1, 9);
  EXPECT_EQ(At(1, 1), Nearest(0, 0, 63));
}

TEST_F(EffectsTest, SmoothReadsTheRowAboveAfterItWasSmoothed) {
  Set(10, 9, 15);
  Set(10, 10, 15);
  Set(9, 11, 15);
  Set(11, 11, 15);
  pictures::SmoothArea(10, 10, 10, 11);
  const std::uint8_t top = Nearest(126 / 5, 126 / 5, 126 / 5);
  EXPECT_EQ(At(10, 10), top);
  const int v = (63 + 0 + Comp(top, 0) + 63 + 0) / 5;
  EXPECT_EQ(At(10, 11), Nearest(v, v, v));
  EXPECT_NE(At(10, 11), Nearest(189 / 5, 189 / 5, 189 / 5)) << "the row above was read before it was smoothed";
}

TEST_F(EffectsTest, CopyAreaModes) {
  Figure(10, 10);
  pictures::CopyArea(10, 10, 13, 12, 50, 50, 53, 52, 0);
  for (int j = 0; j < 3; ++j) {
    for (int i = 0; i < 4; ++i) EXPECT_EQ(At(50 + i, 50 + j), At(10 + i, 10 + j)) << "plain copy " << i << "," << j;
  }
  pictures::CopyArea(10, 10, 13, 12, 60, 50, 63, 52, 4);
  for (int j = 0; j < 3; ++j) {
    for (int i = 0; i < 4; ++i) EXPECT_EQ(At(63 - i, 50 + j), At(10 + i, 10 + j)) << "mirror " << i << "," << j;
  }
  const auto before = Screen();
  pictures::CopyArea(10, 10, 13, 12, 10, 10, 13, 12, 2);
  EXPECT_EQ(At(13, 12), 16);
  EXPECT_NE(Screen(), before);
  pictures::CopyArea(10, 10, 13, 12, 10, 10, 13, 12, 2);
  EXPECT_EQ(Screen(), before) << "half a turn twice";
  // A quarter turn clockwise: the source's top row becomes the right column.
  pictures::CopyArea(10, 10, 13, 12, 100, 100, 102, 103, 1);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(At(102, 100 + i), At(10 + i, 10)) << i;
  // A quarter turn anticlockwise: the top row runs up the left column.
  pictures::CopyArea(10, 10, 13, 12, 110, 100, 112, 103, 3);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(At(110, 103 - i), At(10 + i, 10)) << i;
  for (int i = 0; i < 3; ++i) EXPECT_EQ(At(110 + i, 100), At(13, 10 + i)) << i;
  for (int mode = 0; mode <= 5; ++mode) {
    const auto kept = Screen();
    pictures::CopyArea(10, 10, 13, 12, 200, 50, 200, 60, static_cast<std::uint8_t>(mode));
    pictures::CopyArea(10, 10, 13, 12, 200, 50, 210, 50, static_cast<std::uint8_t>(mode));
    EXPECT_EQ(Screen(), kept) << "zero-sized target, mode " << mode;
  }
}

TEST_F(EffectsTest, CopiesDrawNothingWithoutHeap) {
  Figure(10, 10);
  std::vector<platform::HeapBlock> hog;
  while (pm.machine().heap.LargestFree() > 0) {
    hog.emplace_back(std::min<std::uint32_t>(pm.machine().heap.LargestFree(), platform::kMaxHeapBlock));
    if (!hog.back()) break;
  }
  const std::size_t used = pm.machine().heap.BlocksInUse();
  const auto before = Screen();
  pictures::CopyArea(10, 10, 13, 12, 50, 50, 53, 52, 0);
  pictures::SlantArea(10, 10, 13, 12, 50, 50, 3);
  pictures::RotateArea(10, 10, 13, 12, 50, 50, 30);
  EXPECT_EQ(Screen(), before);
  EXPECT_EQ(pm.machine().heap.BlocksInUse(), used);
}

// The source is captured, then the span table cannot be had: nothing is
// drawn and the capture is given back.
TEST_F(EffectsTest, RotateWithoutRoomForItsSpanTableDrawsNothing) {
  Figure(10, 10);
  platform::HeapBlock room(screen::ImageSize(10, 10, 13, 12));
  ASSERT_TRUE(room);
  std::vector<platform::HeapBlock> hog;
  while (pm.machine().heap.LargestFree() > 0) {
    hog.emplace_back(std::min<std::uint32_t>(pm.machine().heap.LargestFree(), platform::kMaxHeapBlock));
    if (!hog.back()) break;
  }
  room.Reset();
  ASSERT_GE(pm.machine().heap.LargestFree(), screen::ImageSize(10, 10, 13, 12));
  ASSERT_LT(pm.machine().heap.LargestFree(), screen::GetFillBufSize() / 6u * 6u);
  const std::size_t used = pm.machine().heap.BlocksInUse();
  const auto before = Screen();
  pictures::RotateArea(10, 10, 13, 12, 50, 50, 30);
  EXPECT_EQ(Screen(), before);
  EXPECT_EQ(pm.machine().heap.BlocksInUse(), used);
  hog.clear();
  pictures::RotateArea(10, 10, 13, 12, 50, 50, 30);
  EXPECT_NE(Screen(), before) << "with room it draws";
}

TEST_F(EffectsTest, RotateAtWholeTurns) {
  Figure(10, 10);
  pictures::RotateArea(10, 10, 13, 12, 100, 100, 0);
  const auto at0 = Screen();
  for (int j = 0; j < 3; ++j) {
    for (int i = 0; i < 4; ++i) EXPECT_EQ(At(100 + i, 100 + j), At(10 + i, 10 + j)) << i << "," << j;
  }
  screen::ClearScreen();
  Figure(10, 10);
  pictures::RotateArea(10, 10, 13, 12, 100, 100, 360);
  EXPECT_EQ(Screen(), at0);
  // 90 degrees: the target point is the bottom-left corner; the top row runs
  // up the left edge and the left column along the bottom edge.
  screen::ClearScreen();
  Figure(10, 10);
  pictures::RotateArea(10, 10, 13, 12, 100, 100, 90);
  EXPECT_EQ(At(100, 100), At(10, 10));
  EXPECT_EQ(At(100, 99), At(11, 10));
  EXPECT_EQ(At(100, 98), At(12, 10));
  // Across, the 3 rows are stretched by 6 / 5 to 4 columns: rows 0, 0, 1, 2.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(At(100 + i, 100), At(10, 10 + i * 5 / 6)) << i;
  EXPECT_EQ(At(104, 100), 0);
  EXPECT_EQ(At(100, 96), 0);
}

TEST_F(EffectsTest, GradientsAndBlendAtTheirEdges) {
  pictures::GradientSpan(30, 30, 40, 15, 0);
  EXPECT_EQ(At(30, 40), Nearest(31, 31, 31));
  EXPECT_EQ(At(29, 40), 0);
  EXPECT_EQ(At(31, 40), 0);
  auto before = Screen();
  pictures::GradientBox(50, 50, 50, 60, 15, 9);
  EXPECT_EQ(Screen(), before) << "one pixel wide";
  pictures::GradientBox(80, 50, 60, 52, 15, 9);
  EXPECT_EQ(At(80, 50), 15);
  EXPECT_EQ(At(60, 52), 9);
  Set(100, 100, 15);
  Set(101, 100, 12);
  Set(100, 101, 9);
  Set(101, 101, 14);
  before = Screen();
  for (int mode = 0; mode <= 2; ++mode) pictures::BlendArea(100, 100, 101, 101, static_cast<std::uint8_t>(mode));
  EXPECT_EQ(Screen(), before) << "2 x 2 has no inside";
}

// Areas reaching far past the screen change what is on it the same way as
// the part on it.
TEST_F(EffectsTest, AreasFarPastTheScreenWorkOnTheirPartOnIt) {
  struct Case {
    const char* what;
    void (*whole)();
    void (*part)();
  };
  const std::vector<Case> cases = {
      {"dim", [] { pictures::DimArea(-32768, -32768, 32767, 32767); }, [] { pictures::DimArea(0, 0, 319, 199); }},
      {"smooth", [] { pictures::SmoothArea(-32768, 5, 32767, 20); }, [] { pictures::SmoothArea(0, 5, 319, 20); }},
      {"gradient", [] { pictures::GradientBox(-100, -5000, 419, 5000, 9, 12); },
       [] { pictures::GradientBox(-100, 0, 419, 199, 9, 12); }},
  };
  for (const Case& c : cases) {
    for (int i = 0; i < 64000; ++i) vram()[i] = static_cast<std::uint8_t>((i * 7 + i / 320) % 256);
    c.whole();
    const auto whole = Screen();
    for (int i = 0; i < 64000; ++i) vram()[i] = static_cast<std::uint8_t>((i * 7 + i / 320) % 256);
    c.part();
    EXPECT_EQ(whole, Screen()) << c.what;
  }
  pictures::GradientEllipse(160, 100, 65535, 65535, 9, 12);
  EXPECT_NE(At(160, 100), 0);
}

TEST_F(EffectsTest, NoiseDrawsTwiceAComponentSubtractingTheFirst) {
  // A palette of reds, so that the red component shows in the index.
  for (int i = 0; i < 256; ++i) {
    pictures::CurPalette[i * 3u] = static_cast<std::uint8_t>(i < 64 ? i : 63);
    pictures::CurPalette[i * 3u + 1] = pictures::CurPalette[i * 3u + 2] = static_cast<std::uint8_t>(i < 64 ? 0 : 63);
  }
  for (int x = 0; x < 40; ++x) Set(x, 3, 32);
  platform::SetRandSeed(1234);
  std::vector<std::uint8_t> want;
  for (int x = 0; x < 40; ++x) {
    int c[3];
    for (unsigned k = 0; k < 3; ++k) {
      int v = pictures::CurPalette[32 * 3u + k] - platform::Random(5);
      v += platform::Random(5);
      c[k] = std::clamp(v, 0, 63);
    }
    want.push_back(Nearest(c[0], c[1], c[2]));
  }
  platform::SetRandSeed(1234);
  pictures::NoiseArea(0, 3, 39, 3);
  for (int x = 0; x < 40; ++x) EXPECT_EQ(At(x, 3), want[static_cast<std::size_t>(x)]) << x;
}

TEST_F(EffectsTest, RecolourPaintsOnlyTheTargetWithTheFillPattern) {
  Figure(10, 10);
  Set(11, 11, 3);
  Set(12, 11, 3);
  screen::SetBkColor(4);
  screen::SetFillStyle(9, 14);  // row 3 is 0xCC: bit 3 set, bit 4 clear
  pictures::RecolourArea(13, 12, 10, 10, 3);
  EXPECT_EQ(At(11, 11), 14);
  EXPECT_EQ(At(12, 11), 4);
  EXPECT_EQ(At(10, 10), 16);
  EXPECT_EQ(At(13, 12), 27);
}

TEST_F(EffectsTest, SlantMovesTheLastRowByTheShift) {
  Figure(10, 10);
  pictures::SlantArea(10, 10, 13, 12, 100, 100, 4);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(At(100 + i, 100), At(10 + i, 10)) << i;
    EXPECT_EQ(At(102 + i, 101), At(10 + i, 11)) << i;
    EXPECT_EQ(At(104 + i, 102), At(10 + i, 12)) << i;
  }
  const auto before = Screen();
  pictures::SlantArea(10, 10, 13, 10, 100, 150, 4);
  EXPECT_EQ(Screen(), before) << "one row";
}

TEST_F(EffectsTest, GradientEllipseOutlineHalvesAndDitherStaysNearTheRamp) {
  pictures::GradientEllipse(100, 100, 20, 10, 9, 12);
  EXPECT_EQ(At(80, 100), 9);
  EXPECT_EQ(At(120, 100), 12);
  EXPECT_EQ(At(100, 90), 9);  // (X - 0, Y - RY) is on the A side
  EXPECT_EQ(At(100, 110), 12);
  EXPECT_NE(At(100, 100), 0);
  // A dithered span of one colour is that colour everywhere.
  pictures::DitherSpan(0, 50, 150, 12, 12, 5);
  for (int x = 0; x <= 50; ++x) EXPECT_EQ(At(x, 150), 12) << x;
  EXPECT_EQ(At(51, 150), 0);
}

// One inside pixel (11, 11) of the box (10, 10)-(12, 12), from the border
// pixels L (40, 0, 20), R (0, 40, 20), T (10, 10, 60) and D (30, 30, 0): the
// mean of the two interpolations is m = (20, 20, 25).
TEST_F(EffectsTest, BlendModesMixTheBorderMeanWithThePixel) {
  struct Case {
    const char* what;
    std::uint8_t mode;
    std::array<std::uint8_t, 3> pixel, want;
  };
  const std::vector<Case> cases = {
      {"mode 0 writes the mean", 0, {20, 40, 0}, {20, 20, 25}},
      {"an unknown mode writes the mean", 7, {20, 40, 0}, {20, 20, 25}},
      {"mode 1 halves towards the pixel", 1, {20, 40, 0}, {20, 30, 12}},
      {"mode 1 on black", 1, {0, 0, 0}, {10, 10, 12}},
      // Sum 65, then blue 65 * 0 / 60 = 0, green (20 + 20 + 0) * 40 / 60 = 26,
      // red (20 + 26 + 0) * 20 / 60 = 15: each step sees the one before.
      {"mode 2 keeps the pixel's hue, blue first", 2, {20, 40, 0}, {15, 26, 0}},
      {"mode 2 on black is black", 2, {0, 0, 0}, {0, 0, 0}},
  };
  const auto entry = [](int i, std::array<std::uint8_t, 3> c) {
    for (unsigned k = 0; k < 3; ++k) pictures::CurPalette[static_cast<unsigned>(i) * 3 + k] = c[k];
  };
  entry(200, {40, 0, 20});
  entry(201, {0, 40, 20});
  entry(202, {10, 10, 60});
  entry(203, {30, 30, 0});
  for (const Case& c : cases) {
    entry(204, c.pixel);
    entry(210, c.want);  // so that the result is found exactly
    Set(10, 11, 200);
    Set(12, 11, 201);
    Set(11, 10, 202);
    Set(11, 12, 203);
    Set(11, 11, c.pixel == std::array<std::uint8_t, 3>{0, 0, 0} ? 0 : 204);
    const std::uint8_t want = Nearest(c.want[0], c.want[1], c.want[2]);
    pictures::BlendArea(12, 12, 10, 10, c.mode);
    EXPECT_EQ(At(11, 11), want) << c.what;
    EXPECT_EQ(At(10, 11), 200) << c.what << ": the border is not written";
    EXPECT_EQ(At(11, 10), 202) << c.what;
  }
}

// Under a palette of reds (entry i is (i, 0, 0) up to 63), a ramp from 0 to
// 63 over x 0 to 63 steps by one a pixel, so each pixel's index is the red it
// was given.
TEST_F(EffectsTest, DitherBoxOffsetsEachPixelAlongTheRampByAFreshDraw) {
  for (int i = 0; i < 256; ++i) {
    pictures::CurPalette[i * 3u] = static_cast<std::uint8_t>(std::min(i, 63));
    pictures::CurPalette[i * 3u + 1] = pictures::CurPalette[i * 3u + 2] = static_cast<std::uint8_t>(i < 64 ? 0 : 63);
  }
  struct Case {
    std::uint16_t jitter;
    int low, high;  // the offsets from the plain ramp: x - 2.5 rounds up to x - 2, x + 2.5 to x + 3
  };
  for (const Case& c : {Case{5, -2, 3}, Case{2, -1, 1}, Case{0, 0, 0}}) {
    screen::ClearScreen();
    platform::SetRandSeed(99);
    std::vector<int> want;
    for (int y = 20; y <= 22; ++y) {
      for (int x = 0; x <= 63; ++x) {
        const double n = platform::Random(static_cast<std::uint16_t>(c.jitter + 1)) - c.jitter / 2.0;
        want.push_back(std::clamp(static_cast<int>(std::lround(x + n)), 0, 63));
      }
    }
    platform::SetRandSeed(99);
    pictures::DitherBox(63, 22, 0, 20, 63, 0, c.jitter);  // corners and colours swapped together
    std::size_t i = 0;
    std::vector<int> offsets;
    for (int y = 20; y <= 22; ++y) {
      for (int x = 0; x <= 63; ++x, ++i) {
        EXPECT_EQ(At(x, y), want[i]) << "jitter " << c.jitter << " at " << x << "," << y;
        if (x >= 3 && x <= 60) offsets.push_back(At(x, y) - x);
      }
    }
    EXPECT_EQ(*std::min_element(offsets.begin(), offsets.end()), c.low) << c.jitter;
    EXPECT_EQ(*std::max_element(offsets.begin(), offsets.end()), c.high) << c.jitter;
    EXPECT_EQ(At(64, 21), 0);
  }
}

// Each of the four fills empties the colour cache when it starts; the spans
// alone keep it. A triple is cached under one palette, then an entry that
// matches it exactly is added.
TEST_F(EffectsTest, GradientFillsEmptyTheColourCacheAndSpansDoNot) {
  struct Case {
    const char* what;
    void (*fill)();
    bool empties;
  };
  const std::vector<Case> cases = {
      {"box", [] { pictures::GradientBox(0, 0, 9, 0, 77, 77); }, true},
      {"dither box", [] { pictures::DitherBox(0, 0, 9, 0, 77, 77, 5); }, true},
      {"ellipse", [] { pictures::GradientEllipse(20, 20, 5, 3, 77, 77); }, true},
      {"dither ellipse", [] { pictures::DitherEllipse(20, 20, 5, 3, 77, 77, 5); }, true},
      {"span", [] { pictures::GradientSpan(0, 9, 0, 77, 77); }, false},
      {"dither span", [] { pictures::DitherSpan(0, 9, 0, 77, 77, 5); }, false},
  };
  for (const Case& c : cases) {
    pictures::MakeStdPalette();
    pictures::ClearColourCache();
    const std::uint8_t before = pictures::CachedColour(40, 0, 0);
    pictures::CurPalette[77 * 3] = 40;
    pictures::CurPalette[77 * 3 + 1] = pictures::CurPalette[77 * 3 + 2] = 0;
    ASSERT_NE(before, 77);
    c.fill();
    EXPECT_EQ(pictures::CachedColour(40, 0, 0), c.empties ? 77 : before) << c.what;
  }
}

// The dithered ellipse is the plain one except on its inside rows off the
// centre: its outline and its centre row are drawn as the plain one draws them.
TEST_F(EffectsTest, DitherEllipseKeepsItsCentreRowPlain) {
  pictures::GradientEllipse(100, 100, 60, 12, 16, 239);
  const auto plain = Screen();
  screen::ClearScreen();
  platform::SetRandSeed(5);
  pictures::DitherEllipse(100, 100, 60, 12, 16, 239, 5);
  const auto dithered = Screen();
  int other_rows_changed = 0;
  for (int y = 87; y <= 113; ++y) {
    for (int x = 39; x <= 161; ++x) {
      const std::size_t i = static_cast<std::size_t>(y) * 320 + x;
      if (y == 100) {
        EXPECT_EQ(dithered[i], plain[i]) << x;
      } else {
        other_rows_changed += dithered[i] != plain[i];
      }
    }
  }
  EXPECT_GT(other_rows_changed, 100);
  EXPECT_EQ(dithered[40 + 320 * 100], 16);  // the outline, left half in A
  EXPECT_EQ(dithered[160 + 320 * 100], 239);
}

}  // namespace
