// The pictures of the muscular-system chapter, compiled from their drawings:
// their palettes, the two frames of the arm and of the beating heart.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "pictures/std_palette.h"
#include "tools/picc/compile.h"
#include "tools/picc/image.h"
#include "tools/picc/manifest.h"
#include "tools/picc/tests/shipped_pictures.h"

namespace {

using tools::testing::Shipped;
const Shipped& Pictures() { return tools::testing::ShippedPictures(); }

int Component(const screen::Palette& pal, int index, int k) {
  return tools::Dac8(pal[static_cast<std::size_t>(index) * 3 + static_cast<std::size_t>(k)]);
}

double Brightness(const screen::Palette& pal, int i) {
  return 0.3 * Component(pal, i, 0) + 0.59 * Component(pal, i, 1) + 0.11 * Component(pal, i, 2);
}

int Pixel(const tools::IndexedImage& img, int x, int y) {
  return img.pixels[static_cast<std::size_t>(y) * img.width + x];
}

TEST(ChapterTwoPictures, OwnPalettesKeepTheBaseColoursAndBrightCaptions) {
  struct Case {
    const char* picture;
    int caption;  // the entry the screen writes its caption in
  };
  const screen::Palette standard = pictures::StandardPalette();
  for (const Case& c : std::vector<Case>{{"shrir.pvi", 100}, {"shrir2.pvi", 140}}) {
    const tools::Compiled& p = Pictures().Of(c.picture);
    for (int i : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 127}) {
      for (std::size_t k = 0; k < 3; ++k) {
        EXPECT_EQ(p.palette[static_cast<std::size_t>(i) * 3 + k], standard[static_cast<std::size_t>(i) * 3 + k])
            << c.picture << " entry " << i;
      }
    }
    EXPECT_GE(Brightness(p.palette, c.caption), 170) << c.picture << " caption entry " << c.caption;
    // The figure itself is not drawn in the caption's colour.
    int in_caption = 0;
    for (std::uint8_t px : p.image.pixels) in_caption += px == c.caption;
    EXPECT_EQ(in_caption, 0) << c.picture;
  }
}

TEST(ChapterTwoPictures, QuizPicturesStandLeftOfTheAnswers) {
  // The quiz shows them at (1, 41) and writes its answers from x 175.
  const Shipped& p = Pictures();
  for (const char* name : {"pic13.pvi", "zroa.pvi", "shrir2.pvi"}) EXPECT_LT(1 + p.Of(name).image.width, 175) << name;
}

// Pixels where two frames of the same size differ, and how many of them lie
// outside the box (x1, y1)-(x2, y2).
struct FrameDifference {
  int inside = 0, outside = 0;
};

FrameDifference Compare(const tools::IndexedImage& a, const tools::IndexedImage& b, int x1, int y1, int x2, int y2) {
  FrameDifference d;
  for (int y = 0; y < a.height; ++y) {
    for (int x = 0; x < a.width; ++x) {
      if (Pixel(a, x, y) == Pixel(b, x, y)) continue;
      const bool in = x >= x1 && x <= x2 && y >= y1 && y <= y2;
      (in ? d.inside : d.outside)++;
    }
  }
  return d;
}

TEST(ChapterTwoPictures, AnimationFramesDifferOnlyWhereTheyMove) {
  // Each pair is shown in turn at one place, the second over the first, so
  // they have one size and agree everywhere but in the part that moves.
  struct Case {
    const char* first;
    const char* second;
    int x1, y1, x2, y2;  // the moving part
    int least;           // pixels that must change there
  };
  const std::vector<Case> cases = {
      // The heart: only the ventricles and the valves move; the atria, vessels and labels stay.
      {"pic13.pvi", "pic131.pvi", 44, 50, 122, 113, 400},
      // The arm: the shoulder (x 0 to 12) stays; the elbow, forearm and both muscles move.
      {"zroa.pvi", "zroa1.pvi", 13, 0, 119, 84, 1500},
  };
  for (const Case& c : cases) {
    const tools::IndexedImage& a = Pictures().Of(c.first).image;
    const tools::IndexedImage& b = Pictures().Of(c.second).image;
    ASSERT_EQ(a.width, b.width) << c.first;
    ASSERT_EQ(a.height, b.height) << c.first;
    const FrameDifference d = Compare(a, b, c.x1, c.y1, c.x2, c.y2);
    EXPECT_EQ(d.outside, 0) << c.first << " and " << c.second;
    EXPECT_GE(d.inside, c.least) << c.first << " and " << c.second;
  }
}

// The muscle red of the arm drawing (standard palette): strong red, little green.
bool MuscleRed(const screen::Palette& pal, int index) {
  const int r = Component(pal, index, 0), g = Component(pal, index, 1);
  return r >= 120 && g <= 60;
}

struct ArmMuscles {
  int biceps_thickness = 0;   // red rows above the upper-arm bone at x 40
  int triceps_thickness = 0;  // red rows below it at x 40
  int biceps_length = 0;      // the longest run of upper-arm columns with red above the bone
};

ArmMuscles Measure(const tools::Compiled& c) {
  ArmMuscles m;
  const tools::IndexedImage& img = c.image;
  for (int y = 0; y < img.height; ++y) {
    if (!MuscleRed(c.palette, Pixel(img, 40, y))) continue;
    if (y < 51) ++m.biceps_thickness;
    if (y > 57) ++m.triceps_thickness;
  }
  int run = 0;
  for (int x = 14; x <= 64; ++x) {
    bool red = false;
    for (int y = 20; y < 51 && !red; ++y) red = MuscleRed(c.palette, Pixel(img, x, y));
    run = red ? run + 1 : 0;
    m.biceps_length = std::max(m.biceps_length, run);
  }
  return m;
}

TEST(ChapterTwoPictures, BentArmHasTheShortThickBiceps) {
  const ArmMuscles straight = Measure(Pictures().Of("zroa.pvi"));
  const ArmMuscles bent = Measure(Pictures().Of("zroa1.pvi"));
  EXPECT_GE(straight.biceps_thickness, 4);
  EXPECT_GE(bent.biceps_thickness, 2 * straight.biceps_thickness);
  EXPECT_GT(straight.biceps_length, bent.biceps_length + 4);
  // The triceps, which straightens the arm, is the thicker one when the arm is straight.
  EXPECT_GT(straight.triceps_thickness, bent.triceps_thickness + 2);
}

// The title figures: front and back, whole, clear of the prompt under them
// (shown at y 100, the prompt from row 192), each muscle a patch of one red.
TEST(ChapterTwoPictures, TitleFiguresAreTwoCleanFiguresInSeveralReds) {
  const tools::Compiled& p = Pictures().Of("pic3.pvi");
  const tools::IndexedImage& img = p.image;
  ASSERT_EQ(img.height, 92);
  std::vector<int> drawn_columns(static_cast<std::size_t>(img.width), 0);
  int drawn = 0, lone = 0, under = 0;
  std::vector<int> reds;
  for (int y = 0; y < img.height; ++y) {
    for (int x = 0; x < img.width; ++x) {
      const int i = Pixel(img, x, y);
      if (i == 0) continue;
      ++drawn;
      ++drawn_columns[static_cast<std::size_t>(x)];
      under += y >= 90;
      const int r = Component(p.palette, i, 0), g = Component(p.palette, i, 1), b = Component(p.palette, i, 2);
      if (r > 150 && g < 40 && b < 40 && std::find(reds.begin(), reds.end(), i) == reds.end()) reds.push_back(i);
      // A pixel unlike each of its four neighbours is a speckle.
      bool alike = false;
      for (const auto& [dx, dy] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}}) {
        const int nx = x + dx, ny = y + dy;
        alike = alike || (nx >= 0 && ny >= 0 && nx < img.width && ny < img.height && Pixel(img, nx, ny) == i);
      }
      lone += !alike;
    }
  }
  EXPECT_GT(drawn, 2000);
  EXPECT_EQ(under, 0) << "rows 90 and 91 stay clear of the prompt";
  EXPECT_GE(reds.size(), 3u) << "muscles told apart by their reds";
  EXPECT_LT(lone, drawn / 200) << "speckles";
  // Two figures with black between them, neither cut at the picture's sides.
  const auto gap = std::find(drawn_columns.begin() + img.width / 3, drawn_columns.end() - img.width / 3, 0);
  EXPECT_NE(gap, drawn_columns.end() - img.width / 3) << "a black column between the figures";
  EXPECT_EQ(drawn_columns.front(), 0);
  EXPECT_EQ(drawn_columns.back(), 0);
}

}  // namespace
