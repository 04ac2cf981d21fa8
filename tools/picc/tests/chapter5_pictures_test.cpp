// The pictures of the blood-and-heart chapter, compiled from their drawings:
// the lymph gland's palette and the quiz pictures' places.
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

}  // namespace
