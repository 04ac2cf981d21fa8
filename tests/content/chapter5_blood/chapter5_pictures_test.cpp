// The pictures of the blood-and-heart chapter, compiled from their drawings:
// the lymph gland's palette, the quiz pictures' places and the heart's valves.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "pictures/std_palette.h"
#include "tools/picc/compile.h"
#include "tools/picc/image.h"
#include "tools/picc/manifest.h"
#include "tools/picc/tests/shipped_pictures.h"

namespace {

using tools::testing::Shipped;
const Shipped& Pictures() { return tools::testing::ShippedPictures(); }

double Brightness(const screen::Palette& pal, int i) {
  auto c = [&](int k) { return tools::Dac8(pal[static_cast<std::size_t>(i) * 3 + static_cast<std::size_t>(k)]); };
  return 0.3 * c(0) + 0.59 * c(1) + 0.11 * c(2);
}

TEST(ChapterFivePictures, TheLymphGlandKeepsTheBaseColoursAndABrightCaption) {
  const screen::Palette standard = pictures::StandardPalette();
  const tools::Compiled& p = Pictures().Of("zlimpa.pvi");
  for (int i : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 127}) {
    if (i == 3) continue;  // the caption's entry, made bright
    for (std::size_t k = 0; k < 3; ++k)
      EXPECT_EQ(p.palette[static_cast<std::size_t>(i) * 3 + k], standard[static_cast<std::size_t>(i) * 3 + k])
          << "entry " << i;
  }
  EXPECT_GE(Brightness(p.palette, 3), 170);
  int in_caption = 0;
  for (std::uint8_t px : p.image.pixels) in_caption += px == 3;
  EXPECT_EQ(in_caption, 0) << "the gland is not drawn in the caption's colour";
}

TEST(ChapterFivePictures, QuizPicturesStandLeftOfTheAnswers) {
  // The quiz shows them at (1, 41) and writes its answers from x 175.
  for (const char* name : {"dam1.pvi", "dam2.pvi", "dam3.pvi", "zlimpa.pvi"})
    EXPECT_LT(1 + Pictures().Of(name).image.width, 175) << name;
}

// Light pixels (the valves' flaps) of a compiled picture in a box, corners included.
int LightIn(const tools::Compiled& p, int x1, int y1, int x2, int y2) {
  int n = 0;
  for (int y = y1; y <= y2; ++y) {
    for (int x = x1; x <= x2; ++x)
      n += Brightness(p.palette, p.image.pixels[static_cast<std::size_t>(y) * p.image.width + x]) >= 200;
  }
  return n;
}

TEST(ChapterFivePictures, TheHeartsValvesOpenAndShutWithTheBeat) {
  // Relaxed, the ventricles fill: the valves between atria and ventricles
  // stand open (nothing across the middle of the passage) and those of the
  // arteries are shut (their flaps meet in the middle); contracted, the other
  // way round.
  struct Case {
    const char* valve;
    int x1, y1, x2, y2;  // the middle of its passage
    bool shut_when_relaxed;
  };
  const std::vector<Case> cases = {
      {"right atrium to ventricle", 54, 66, 57, 71, false},
      {"left atrium to ventricle", 91, 57, 94, 62, false},
      {"into the artery to the lungs", 63, 53, 66, 57, true},
      {"into the aorta", 76, 52, 79, 56, true},
  };
  const tools::Compiled& relaxed = Pictures().Of("pic13.pvi");
  const tools::Compiled& contracted = Pictures().Of("pic131.pvi");
  for (const Case& c : cases) {
    const int r = LightIn(relaxed, c.x1, c.y1, c.x2, c.y2);
    const int k = LightIn(contracted, c.x1, c.y1, c.x2, c.y2);
    if (c.shut_when_relaxed) {
      EXPECT_GT(r, 0) << c.valve << " shut while the heart fills";
      EXPECT_EQ(k, 0) << c.valve << " open while it squeezes";
    } else {
      EXPECT_EQ(r, 0) << c.valve << " open while the heart fills";
      EXPECT_GT(k, 0) << c.valve << " shut while it squeezes";
    }
  }
}

TEST(ChapterFivePictures, TheHeartSectionsAortaGoesDownBehindTheHeart) {
  // Down the column of the descending aorta, in both beats, its strong red
  // shows again below the last row of the heart's paler wall.
  for (const char* name : {"pic13.pvi", "pic131.pvi"}) {
    const tools::Compiled& p = Pictures().Of(name);
    int last_red = -1, last_wall = -1;
    for (int y = 0; y < p.image.height; ++y) {
      for (int x = 94; x <= 101; ++x) {
        const int i = p.image.pixels[static_cast<std::size_t>(y) * p.image.width + x];
        auto c = [&](int k) {
          return tools::Dac8(p.palette[static_cast<std::size_t>(i) * 3 + static_cast<std::size_t>(k)]);
        };
        if (c(0) >= 180 && c(1) <= 60 && c(2) <= 60) last_red = y;
        if (c(0) >= 150 && c(1) >= 60 && c(1) <= 130 && c(2) >= 60 && c(2) <= 130) last_wall = y;
      }
    }
    EXPECT_GE(last_wall, 0) << name;
    EXPECT_GE(last_red, last_wall + 3) << name;
  }
}

}  // namespace
