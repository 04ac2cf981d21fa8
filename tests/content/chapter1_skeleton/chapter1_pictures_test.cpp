// The pictures of the skeletal-system chapter, compiled from their drawings:
// their palettes, the quiz pictures' width, the title animation.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "pictures/std_palette.h"
#include "tools/picc/compile.h"
#include "tools/picc/image.h"
#include "tools/picc/manifest.h"
#include "tools/picc/tests/image_differences.h"
#include "tools/picc/tests/shipped_pictures.h"

namespace {

using tools::testing::Differences;

using tools::testing::Shipped;
const Shipped& Pictures() { return tools::testing::ShippedPictures(); }

// Brightness of a palette entry as shown (0 to 255).
double Brightness(const screen::Palette& pal, int i) {
  const std::size_t at = static_cast<std::size_t>(i) * 3;
  return 0.3 * tools::Dac8(pal[at]) + 0.59 * tools::Dac8(pal[at + 1]) + 0.11 * tools::Dac8(pal[at + 2]);
}

TEST(ChapterOnePictures, OwnPalettesKeepTheBaseColoursAndBrightTextColours) {
  struct Case {
    const char* picture;
    int caption;          // the entry the screen writes its caption in
    int brightened = -1;  // a base entry a text of its screens is written in, made brighter
  };
  const screen::Palette standard = pictures::StandardPalette();
  for (const Case& c : std::vector<Case>{{"msheled.pvi", 180, 4},
                                         {"hulya.pvi", 100},
                                         {"xhulya.pvi", 100},
                                         {"xzavar.pvi", 100},
                                         {"xagan.pvi", 100},
                                         {"shinaim.pvi", 100},
                                         {"zshen.pvi", 3},
                                         {"xgulglt.pvi", 3}}) {
    const tools::Compiled& p = Pictures().Of(c.picture);
    for (int i = 0; i < 16; ++i) {
      if (i == c.caption || i == c.brightened) continue;
      for (std::size_t k = 0; k < 3; ++k) {
        EXPECT_EQ(p.palette[static_cast<std::size_t>(i) * 3 + k], standard[static_cast<std::size_t>(i) * 3 + k])
            << c.picture << " entry " << i;
      }
    }
    // The quiz writes in 127; it stays the grey it is under the menus.
    for (std::size_t k = 0; k < 3; ++k) EXPECT_EQ(p.palette[127 * 3 + k], standard[127 * 3 + k]) << c.picture;
    EXPECT_GE(Brightness(p.palette, c.caption), 170) << c.picture << " caption entry " << c.caption;
    if (c.brightened >= 0) {
      EXPECT_GT(Brightness(p.palette, c.brightened), 1.5 * Brightness(standard, c.brightened))
          << c.picture << " entry " << c.brightened;
    }
  }
}

TEST(ChapterOnePictures, QuizPicturesStandLeftOfTheAnswers) {
  // The quiz shows them at (1, 41) and writes its answers and marker from x 175.
  const Shipped& p = Pictures();
  for (const char* name :
       {"msheled.pvi", "hulya.pvi", "xzavar.pvi", "xagan.pvi", "zshen.pvi", "pic8.pvi", "pic9.pvi", "pic14.pvi"}) {
    EXPECT_LT(1 + p.Of(name).image.width, 175) << name;
  }
}

// The extent of the drawn (non-black) pixels of `img` in columns [x1, x2].
struct Extent {
  int left = 1 << 20, right = -1, bottom = -1;
};
Extent DrawnIn(const tools::IndexedImage& img, int x1, int x2) {
  Extent e;
  for (int y = 0; y < img.height; ++y) {
    for (int x = x1; x <= x2; ++x) {
      if (img.pixels[static_cast<std::size_t>(y) * img.width + x] == 0) continue;
      e.left = std::min(e.left, x);
      e.right = std::max(e.right, x);
      e.bottom = std::max(e.bottom, y);
    }
  }
  return e;
}

TEST(ChapterOnePictures, TheSkeletonsArmsAndHandsAreAlike) {
  // The skeleton stands about its spine at x 52.5: left of x 30 and right of
  // x 75 only the arms and hands are drawn. A hand hanging lower than the
  // other, or an arm held wider, is a fault a pupil sees at once.
  const tools::IndexedImage& sk = Pictures().Of("msheled.pvi").image;
  const Extent left = DrawnIn(sk, 0, 29);
  const Extent right = DrawnIn(sk, 76, sk.width - 1);
  ASSERT_GE(left.right, 0);
  ASSERT_GE(right.right, 0);
  EXPECT_LE(std::abs(left.bottom - right.bottom), 1)
      << "the hands end at rows " << left.bottom << " and " << right.bottom;
  EXPECT_LE(std::abs((52.5 - left.left) - (right.right - 52.5)), 2.0)
      << "the arms reach x " << left.left << " and x " << right.right;
}

TEST(ChapterOnePictures, TheArmAndHandLieInTheirBlinkFrames) {
  // The lessons grab the skeleton from (5, 1) and put it at (1, 1): image
  // column c stands at screen column c - 3, image row r at screen row r + 1.
  // They blink (8, 48)-(24, 152) round the arm and (78, 116)-(102, 140) round
  // the other hand; the bones belong inside those lines. Only the shoulder
  // joint, under the shoulder blade's tip, stands above the arm's frame; the
  // shoulder blade itself begins at image column 29.
  const tools::IndexedImage& sk = Pictures().Of("msheled.pvi").image;
  struct Part {
    const char* name;
    int x1, x2, y1, y2;      // the image columns and rows that hold the part
    int sx1, sy1, sx2, sy2;  // its frame on the screen
  };
  for (const Part& p : std::vector<Part>{{"arm", 0, 28, 48, sk.height - 1, 8, 48, 24, 152},
                                         {"hand", 76, sk.width - 1, 116, sk.height - 1, 78, 116, 102, 140}}) {
    int outside = 0, inked = 0;
    std::pair<int, int> first;
    for (int y = p.y1; y <= p.y2; ++y) {
      for (int x = p.x1; x <= p.x2; ++x) {
        if (sk.pixels[static_cast<std::size_t>(y) * sk.width + x] == 0) continue;
        ++inked;
        const int sx = x - 3, sy = y + 1;
        const bool out = sx <= p.sx1 || sx >= p.sx2 || sy <= p.sy1 || sy >= p.sy2;
        if (out && outside++ == 0) first = {sx, sy};
      }
    }
    EXPECT_GT(inked, 100) << p.name;
    EXPECT_EQ(outside, 0) << p.name << ": " << outside << " pixels on or outside its frame, the first at ("
                          << first.first << ", " << first.second << ")";
  }
}

TEST(ChapterOnePictures, TitleFramesShowTheSkullUprightAndBowed) {
  const tools::Compiled& sk = Pictures().Of("msheled.pvi");
  const tools::Compiled& up = Pictures().Of("gul2.pvi");
  const tools::Compiled& nod = Pictures().Of("gul1.pvi");
  EXPECT_EQ(up.palette, sk.palette);
  EXPECT_EQ(nod.palette, sk.palette);
  // Upright at (1, 1) is the skeleton as the title drew it; bowed at (1, 4) is not.
  EXPECT_LE(Differences(up.image, sk.image, 0, 0), 8);
  EXPECT_GT(Differences(nod.image, sk.image, 0, 3), 150);
  // The bowed frame leaves rows 1-3 of the upright one: they hold no skull.
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < up.image.width; ++x)
      EXPECT_EQ(up.image.pixels[static_cast<std::size_t>(y) * up.image.width + x], 0);
  }
}

}  // namespace
