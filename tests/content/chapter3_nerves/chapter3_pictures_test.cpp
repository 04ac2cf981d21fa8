// The pictures of the nervous-system chapter, compiled from their drawings:
// their palettes, the lit nerve cell, where the quiz shows them, and its line pictures.
#include <gtest/gtest.h>

#include <algorithm>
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

// The repeating 2 x 2 tile of classes that fills a box (each place the class
// most of its pixels have), taken at the shift that sorts first, so that the
// same fill drawn from another origin gives the same tile.
using Tile = std::array<int, 4>;
template <typename ClassAt>
Tile FillOf(const ClassAt& class_at, int x1, int y1, int x2, int y2) {
  std::array<std::array<int, 4>, 4> votes{};
  for (int y = y1; y <= y2; ++y) {
    for (int x = x1; x <= x2; ++x) ++votes[static_cast<std::size_t>((y & 1) * 2 + (x & 1))][class_at(x, y)];
  }
  Tile t{};
  for (std::size_t i = 0; i < 4; ++i) {
    t[i] = static_cast<int>(std::max_element(votes[i].begin(), votes[i].end()) - votes[i].begin());
  }
  Tile best = t;
  for (const Tile& shifted :
       {Tile{t[1], t[0], t[3], t[2]}, Tile{t[2], t[3], t[0], t[1]}, Tile{t[3], t[2], t[1], t[0]}}) {
    best = std::min(best, shifted);
  }
  return best;
}

// 0 nothing (black), 1 colour 10, 2 colour 226, 3 colour 164: the nearest of
// the line pictures' three colours.
int NearestLineClass(int r, int g, int b) {
  if (r + g + b < 96) return 0;
  const int ref[3][3] = {{36, 255, 36}, {255, 190, 0}, {190, 0, 0}};
  int best = 1, best_d = 1 << 30;
  for (int k = 0; k < 3; ++k) {
    const int d = std::max({std::abs(ref[k][0] - r), std::abs(ref[k][1] - g), std::abs(ref[k][2] - b)});
    if (d < best_d) best = k + 1, best_d = d;
  }
  return best;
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
    return NearestLineClass(c[0], c[1], c[2]);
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

TEST(ChapterThreeLinePictures, BrainPartsWearTheFillsOfTheirKeys) {
  // The brain from the side (tm3): each lobe, the small brain and the stem in
  // the fill of its swatch in the key under it, the view from above in the
  // same fills, and the diagram from above (moah) keyed alike; no two parts
  // share a fill.
  const LinePicture side("tm3.svg");
  const auto side_class = [&side](int x, int y) { return side.Class(x, y); };
  const tools::Compiled& above = Pictures().Of("moah.pvi");
  const auto above_class = [&above](int x, int y) {
    const Shown s{above};
    const auto c = s.Rgb(x, y);
    return NearestLineClass(c[0], c[1], c[2]);
  };
  struct Part {
    const char* name;
    int key_row;                    // the row of its swatch in tm3's key, 1 the first under the heading
    std::array<int, 4> in_side;     // a box inside it in the side view
    std::array<int, 4> from_above;  // one in tm3's view from above (x1 0: not seen there)
    std::array<int, 4> moah_key;    // its swatch in moah's key (x1 0: none)
  };
  const std::vector<Part> parts = {
      {"frontal lobe", 1, {22, 40, 27, 45}, {12, 138, 17, 143}, {158, 162, 164, 165}},
      {"parietal lobe", 2, {94, 28, 99, 33}, {12, 158, 17, 163}, {158, 172, 164, 175}},
      {"temporal lobe", 3, {66, 84, 71, 89}, {0, 0, 0, 0}, {158, 182, 164, 185}},
      {"occipital lobe", 4, {132, 46, 137, 51}, {16, 178, 21, 183}, {64, 162, 70, 165}},
      {"small brain", 5, {116, 100, 121, 105}, {0, 0, 0, 0}, {64, 172, 70, 175}},
      {"brain stem", 6, {88, 106, 92, 110}, {0, 0, 0, 0}, {0, 0, 0, 0}},
  };
  std::vector<Tile> keys;
  for (const Part& p : parts) {
    const int top = 133 + 8 * p.key_row;
    const Tile key = FillOf(side_class, 141, top, 146, top + 4);
    EXPECT_NE(key, (Tile{0, 0, 0, 0})) << p.name << ": no swatch";
    for (const Tile& other : keys) EXPECT_NE(key, other) << p.name << " shares its fill";
    keys.push_back(key);
    const auto [x1, y1, x2, y2] = p.in_side;
    EXPECT_EQ(FillOf(side_class, x1, y1, x2, y2), key) << p.name << " from the side";
    if (p.from_above[0]) {
      const auto [a1, b1, a2, b2] = p.from_above;
      EXPECT_EQ(FillOf(side_class, a1, b1, a2, b2), key) << p.name << " from above";
    }
    if (p.moah_key[0]) {
      const auto [m1, n1, m2, n2] = p.moah_key;
      EXPECT_EQ(FillOf(above_class, m1, n1, m2, n2), key) << p.name << " in the diagram's key";
    }
  }
}

}  // namespace
