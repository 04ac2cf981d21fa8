// The pictures of the nervous-system chapter, compiled from their drawings:
// their palettes, the lit nerve cell, where the quiz shows them, and its line pictures.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "pictures/std_palette.h"
#include "tools/picc/compile.h"
#include "tools/picc/image.h"
#include "tools/picc/manifest.h"
#include "tools/picc/render.h"
#include "tools/picc/tests/shipped_pictures.h"

namespace {

using tools::testing::Shipped;
const Shipped& Pictures() { return tools::testing::ShippedPictures(); }

// A compiled picture as it shows: colours of its pixels through its palette.
struct Shown {
  const tools::Compiled& p;
  std::array<int, 3> Rgb(int x, int y) const {
    const std::size_t i = p.image.pixels[static_cast<std::size_t>(y) * p.image.width + x] * 3u;
    return {tools::Dac8(p.palette[i]), tools::Dac8(p.palette[i + 1]), tools::Dac8(p.palette[i + 2])};
  }
  int Index(int x, int y) const { return p.image.pixels[static_cast<std::size_t>(y) * p.image.width + x]; }
};

double Brightness(const screen::Palette& pal, int i) {
  const std::size_t at = static_cast<std::size_t>(i) * 3;
  return 0.3 * tools::Dac8(pal[at]) + 0.59 * tools::Dac8(pal[at + 1]) + 0.11 * tools::Dac8(pal[at + 2]);
}

TEST(ChapterThreePictures, BrainPalettesKeepTheBaseColoursAndABrightCaption) {
  const screen::Palette standard = pictures::StandardPalette();
  for (const char* name : {"moah.pvi", "xmoah.pvi"}) {
    const tools::Compiled& p = Pictures().Of(name);
    for (int i : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 127}) {
      for (std::size_t k = 0; k < 3; ++k) {
        EXPECT_EQ(p.palette[static_cast<std::size_t>(i) * 3 + k], standard[static_cast<std::size_t>(i) * 3 + k])
            << name << " entry " << i;
      }
    }
    EXPECT_GE(Brightness(p.palette, 100), 170) << name;
  }
}

TEST(ChapterThreePictures, QuizPicturesStandLeftOfTheAnswers) {
  // The quiz shows them at (1, 41) and writes its answers from x 175; its
  // rows past 199 are cut.
  for (const char* name : {"ezev.pvi", "xmoah.pvi"}) {
    const tools::IndexedImage& img = Pictures().Of(name).image;
    EXPECT_LE(1 + img.width, 175) << name;
    EXPECT_LE(41 + img.height, 200) << name;
  }
}

TEST(ChapterThreePictures, LitCellDiffersOnlyByItsSignal) {
  // The menu shows the two frames in turn at one place: the lit one may add
  // yellow and nothing else, and must add enough to be seen.
  const Shown plain{Pictures().Of("ezev.pvi")};
  const Shown lit{Pictures().Of("ezev1.pvi")};
  ASSERT_EQ(plain.p.image.width, lit.p.image.width);
  ASSERT_EQ(plain.p.image.height, lit.p.image.height);
  auto from_yellow = [](const std::array<int, 3>& c) { return std::max({255 - c[0], 255 - c[1], c[2]}); };
  int changed = 0, not_yellower = 0;
  for (int y = 0; y < lit.p.image.height; ++y) {
    for (int x = 0; x < lit.p.image.width; ++x) {
      if (plain.Index(x, y) == lit.Index(x, y)) continue;
      ++changed;
      not_yellower += from_yellow(lit.Rgb(x, y)) >= from_yellow(plain.Rgb(x, y));
    }
  }
  EXPECT_GT(changed, 250);
  // Every changed pixel turns towards the yellow of the signal; a shifted or
  // redrawn frame would change many the other way.
  EXPECT_LE(not_yellower, changed / 50);
}

// Line pictures: which pixels are drawn, and in which class, by screen position.
struct LinePicture {
  tools::RgbImage img;
  explicit LinePicture(const std::string& name)
      : img(tools::RenderSvg(std::string(PICC_SOURCES) + "/../linepics/" + name, "")) {}
  // 0 nothing, 1 colour 10, 2 colour 226, 3 colour 164 (the nearest of the three).
  int Class(int x, int y) const {
    if (x < 1 || y < 1 || x > img.width || y > img.height) return 0;
    const std::uint8_t* c = img.At(x - 1, y - 1);
    if (c[0] + c[1] + c[2] < 96) return 0;
    const int ref[3][3] = {{36, 255, 36}, {255, 190, 0}, {190, 0, 0}};
    int best = 1, best_d = 1 << 30;
    for (int k = 0; k < 3; ++k) {
      const int d = std::max({std::abs(ref[k][0] - c[0]), std::abs(ref[k][1] - c[1]), std::abs(ref[k][2] - c[2])});
      if (d < best_d) best = k + 1, best_d = d;
    }
    return best;
  }
  // The class of the last drawn pixel in drawing order: the colour captions take.
  int LastClass() const {
    for (int y = img.height; y >= 1; --y) {
      for (int x = img.width; x >= 1; --x) {
        if (Class(x, y)) return Class(x, y);
      }
    }
    return 0;
  }
};

TEST(ChapterThreeLinePictures, FitTheLessonRowsAndEndInAReadableColour) {
  // Lessons draw them in rows of 160; the captions under tm9 and tm16 take
  // the colour of their last run: amber. tm15 also shows in the quiz 21 rows
  // lower, with nothing drawn past its row 160.
  struct Case {
    const char* name;
    bool captioned;
  };
  for (const Case& c : std::vector<Case>{{"tm9.svg", true}, {"tm16.svg", true}, {"tm15.svg", false}}) {
    const LinePicture p(c.name);
    EXPECT_LE(p.img.width, 160) << c.name;
    if (c.captioned) {
      EXPECT_EQ(p.LastClass(), 2) << c.name;
    }
  }
  const LinePicture quiz("tm15.svg");
  for (int y = 161; y <= quiz.img.height; ++y) {
    for (int x = 1; x <= quiz.img.width; ++x) {
      ASSERT_EQ(quiz.Class(x, y), 0) << "tm15.svg at " << x << "," << y;
    }
  }
}

}  // namespace
