/*
 * Checks the standard palette and the colour lookups that build on it. MakeStdPalette copies the
 * table from StandardPalette into CurPalette and the DAC; NearestColour searches CurPalette,
 * CachedColour remembers such answers, and PixelRGB turns a screen byte into its CurPalette entry.
 * CurPalette and the cache are shared state, and writing to the palette does not empty the cache.
 * Code that changes colours must therefore call ClearColourCache before it can rely on cached
 * answers.
 */
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "pictures/colour.h"
#include "pictures/picture.h"
#include "pictures/std_palette.h"
#include "tests/test_machine.h"

namespace {

// Components are held as int so that failures print them as numbers; a std::uint8_t would be
// streamed as a character.
struct Rgb {
  int r, g, b;
  bool operator==(const Rgb&) const = default;
};

// Entry i occupies three bytes in a row, red, green and blue, starting at i * 3; entry 224 starts
// at byte 672.
Rgb Entry(const screen::Palette& p, int i) {
  return {p[static_cast<std::size_t>(i) * 3], p[static_cast<std::size_t>(i) * 3 + 1],
          p[static_cast<std::size_t>(i) * 3 + 2]};
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// Rgb.
void PrintTo(const Rgb& c, std::ostream* os) { *os << "(" << c.r << ", " << c.g << ", " << c.b << ")"; }

TEST(StandardPalette, ListedEntries) {
  const screen::Palette p = pictures::StandardPalette();
  struct Case {
    int index;
    Rgb want;
  };
  // The last group samples one ramp, which starts at 7 * 16 = 112, at offsets 0, 2, 8, 14 and 15.
  // Its values 17, 26 and 8 are a half, three quarters and a quarter of 35, rounded down. Entry 16
  // fits the same pattern: 11 gives 5.
  const std::vector<Case> cases = {
      {0, {0, 0, 0}},
      {1, {0, 0, 28}},
      {2, {0, 28, 0}},
      {3, {0, 28, 28}},
      {4, {28, 0, 0}},
      {5, {28, 0, 28}},
      {6, {28, 18, 0}},
      {7, {49, 49, 49}},
      {8, {13, 13, 13}},
      {9, {0, 0, 63}},
      {10, {9, 63, 9}},
      {11, {0, 63, 63}},
      {12, {63, 5, 5}},
      {13, {44, 0, 63}},
      {14, {56, 56, 9}},
      {15, {63, 63, 63}},
      {16, {11, 5, 5}},
      {18, {11, 8, 0}},
      {31, {7, 7, 7}},
      {224, {63, 31, 31}},
      {238, {47, 63, 15}},
      {239, {59, 59, 59}},
      {240, {63, 47, 47}},
      {254, {55, 63, 39}},
      {255, {63, 63, 63}},
      // ramp 7: a = 35, h = 17, t = 26, q = 8
      {112, {35, 17, 17}},
      {114, {35, 26, 0}},
      {120, {26, 0, 35}},
      {126, {26, 35, 8}},
      {127, {31, 31, 31}},
  };
  for (const Case& c : cases) EXPECT_EQ(Entry(p, c.index), c.want) << "entry " << c.index;
  // DAC components have six bits, so 63 is the largest value an entry may hold.
  for (int i = 0; i < 768; ++i) EXPECT_LE(p[static_cast<std::size_t>(i)], 63) << "component " << i;
}

class ColourTest : public ::testing::Test {
 protected:
  // Both calls are needed before each test: the palette and the cache outlive a test, and answers
  // cached under another palette would be wrong here. tm is built before this body, so the DAC
  // exists when it is written.
  ColourTest() {
    pictures::MakeStdPalette();
    pictures::ClearColourCache();
  }
  testing_support::TestMachine tm;
};

TEST_F(ColourTest, MakeStdPaletteFillsCurPaletteAndTheDac) {
  const screen::Palette want = pictures::StandardPalette();
  EXPECT_EQ(pictures::CurPalette, want);
  EXPECT_TRUE(std::equal(want.begin(), want.end(), tm.machine().vga.dac.begin()));
}

TEST_F(ColourTest, NearestColourUnderTheStandardPalette) {
  struct Case {
    int r, g, b, want;
  };
  // Entries 15 and 255 are both (63, 63, 63), so the white cases also show that the lower index
  // wins. (11, 6, 5) is one step of green away from entry 16.
  const std::vector<Case> cases = {
      {0, 0, 0, 0},      {63, 63, 63, 15}, {62, 62, 62, 15},  {11, 6, 5, 16},
      {30, 30, 30, 127}, {0, 0, 28, 1},    {63, 47, 47, 240}, {1, 0, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(pictures::NearestColour(static_cast<std::uint8_t>(c.r), static_cast<std::uint8_t>(c.g),
                                      static_cast<std::uint8_t>(c.b)),
              c.want)
        << c.r << "," << c.g << "," << c.b;
  }
}

TEST_F(ColourTest, NearestColourTakesTheLowestOfEquallyNearEntries) {
  pictures::CurPalette.fill(0);
  // Entries 5 and 3 are both at distance 2 from (10, 10, 10); 200 at 1.
  auto set = [](int i, int r, int g, int b) {
    pictures::CurPalette[static_cast<std::size_t>(i) * 3] = static_cast<std::uint8_t>(r);
    pictures::CurPalette[static_cast<std::size_t>(i) * 3 + 1] = static_cast<std::uint8_t>(g);
    pictures::CurPalette[static_cast<std::size_t>(i) * 3 + 2] = static_cast<std::uint8_t>(b);
  };
  // Moves all entries equally far away, so that only those set afterwards can be nearest.
  for (int i = 0; i < 256; ++i) set(i, 40, 40, 40);
  set(3, 12, 10, 10);
  set(5, 10, 8, 10);
  EXPECT_EQ(pictures::NearestColour(10, 10, 10), 3);
  set(200, 10, 10, 11);
  // Entry 200 is nearer than 3 and 5 although it comes later, so the search may not settle for the
  // first close entry.
  EXPECT_EQ(pictures::NearestColour(10, 10, 10), 200);
  set(250, 10, 10, 10);
  set(251, 10, 10, 10);
  // 250 and 251 both match exactly, and the lower one is taken.
  EXPECT_EQ(pictures::NearestColour(10, 10, 10), 250);
}

TEST_F(ColourTest, CachedColourAgreesWithNearestColour) {
  // The loops ask for 22 * 13 * 10 = 2860 triples, far more than 48, so entries are being replaced
  // nearly all the way through.
  for (int r = 0; r < 64; r += 3)
    for (int g = 0; g < 64; g += 5)
      for (int b = 0; b < 64; b += 7) {
        const auto rr = static_cast<std::uint8_t>(r), gg = static_cast<std::uint8_t>(g),
                   bb = static_cast<std::uint8_t>(b);
        // The first ask for a triple has to compute the answer; the second finds it in the cache.
        ASSERT_EQ(pictures::CachedColour(rr, gg, bb), pictures::NearestColour(rr, gg, bb)) << r << "," << g << "," << b;
        ASSERT_EQ(pictures::CachedColour(rr, gg, bb), pictures::NearestColour(rr, gg, bb)) << "second ask";
      }
}

TEST_F(ColourTest, CachedColourKeepsTheLast48Triples) {
  // Under the standard palette (40, 0, 0) is nearest to some entry; then the
  // palette changes so that the true answer is 77. A cached answer stays until
  // 48 other triples have pushed it out, or the cache is emptied.
  const std::uint8_t before = pictures::CachedColour(40, 0, 0);
  pictures::CurPalette[77 * 3] = 40;
  pictures::CurPalette[77 * 3 + 1] = 0;
  pictures::CurPalette[77 * 3 + 2] = 0;
  // If the old answer were already 77, a stale result and a fresh one could not be told apart.
  ASSERT_NE(before, 77);
  ASSERT_EQ(pictures::NearestColour(40, 0, 0), 77);
  // These 47 triples and (40, 0, 0) make 48, so nothing has to be pushed out yet.
  for (int i = 0; i < 47; ++i) pictures::CachedColour(static_cast<std::uint8_t>(i), 63, 0);
  // This ask is itself a hit, yet the next new triple pushes (40, 0, 0) out. Age therefore counts
  // from insertion: if a hit renewed an entry, (0, 63, 0) would go instead and the check for 77
  // would fail.
  EXPECT_EQ(pictures::CachedColour(40, 0, 0), before) << "pushed out too early";
  pictures::CachedColour(47, 63, 0);
  EXPECT_EQ(pictures::CachedColour(40, 0, 0), 77) << "kept past 48 other triples";

  const std::uint8_t now = pictures::CachedColour(1, 2, 3);
  pictures::CurPalette[99 * 3] = 1;
  pictures::CurPalette[99 * 3 + 1] = 2;
  pictures::CurPalette[99 * 3 + 2] = 3;
  ASSERT_NE(now, 99);
  // Without this call the answer in now would come back, although entry 99 has become an exact
  // match.
  pictures::ClearColourCache();
  EXPECT_EQ(pictures::CachedColour(1, 2, 3), 99);
}

TEST_F(ColourTest, PixelRgbReadsCurPaletteNotTheDac) {
  std::uint8_t* v = tm.machine().vga.memory.data();
  v[10 * 320 + 20] = 224;
  v[0] = 5;
  v[199 * 320 + 319] = 240;
  tm.machine().vga.dac.fill(0);  // must not be read
  pictures::CurPalette[0] = 1;   // entry 0 made distinct from every pixel above
  pictures::CurPalette[1] = 2;
  pictures::CurPalette[2] = 3;
  struct Case {
    int x, y;
    Rgb want;
  };
  // Positions off the screen yield the colour of entry 0. Clamping them to the nearest pixel would
  // show: (-1, 0) would read pixel (0, 0), which holds 5, and give (28, 0, 28).
  const std::vector<Case> cases = {
      {20, 10, {63, 31, 31}}, {0, 0, {28, 0, 28}}, {319, 199, {63, 47, 47}}, {-1, 0, {1, 2, 3}},
      {320, 0, {1, 2, 3}},    {0, 200, {1, 2, 3}}, {0, -1, {1, 2, 3}},       {-5, -5, {1, 2, 3}},
  };
  for (const Case& c : cases) {
    // 99 lies above the component range, so an output left unwritten is noticed.
    std::uint8_t r = 99, g = 99, b = 99;
    pictures::PixelRGB(static_cast<std::int16_t>(c.x), static_cast<std::int16_t>(c.y), r, g, b);
    EXPECT_EQ((Rgb{r, g, b}), c.want) << c.x << "," << c.y;
  }
}

}  // namespace
