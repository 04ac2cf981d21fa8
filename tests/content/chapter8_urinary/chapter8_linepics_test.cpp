// The line pictures of the urinary chapter, from their sources: the vessels
// told apart, the capillaries round the nephron's tubule, and the labels.
#include <gtest/gtest.h>

#include <vector>

#include "tests/line_pictures.h"
#include "tools/linepic/run_encoder.h"
#include "tools/linepic/source_image.h"

namespace {

using namespace tools::linepic;

TEST(ChapterEightLinePictures, StandLeftOfThePanelAndAboveThePrompt) {
  // The panel starts at x 156; the prompt row is 192 (source row 190 and on).
  for (const char* number : {"1", "14"}) {
    const ClassImage img = testing_support::LinePictureSource(number);
    EXPECT_EQ(testing_support::DrawnInSource(img, 151, 0, img.width - 1, img.height - 1), 0) << "tm" << number;
    EXPECT_EQ(testing_support::DrawnInSource(img, 0, 190, img.width - 1, img.height - 1), 0) << "tm" << number;
    EXPECT_EQ(EncodeRunPicture(img, number).error, "") << "tm" << number;
  }
}

TEST(ChapterEightLinePictures, PartsStandInTheirColours) {
  constexpr PixelClass kGreen = PixelClass::kColour10, kAmber = PixelClass::kColour226, kRed = PixelClass::kColour164;
  const std::vector<testing_support::LinePicturePart> cases = {
      // Both big vessels green, as the page says; the vein hollow, the artery solid.
      {"1", "inside of the vena cava", 65, 20, 66, 60, PixelClass::kSkip, 0, 0},
      {"1", "walls of the vena cava", 62, 20, 70, 60, kGreen, 150, -1},
      {"1", "the aorta solid", 83, 20, 85, 60, kGreen, 120, -1},
      {"1", "kidneys", 17, 50, 50, 104, kRed, 900, -1},
      {"1", "bladder filled", 60, 152, 90, 172, kAmber, 500, -1},
      {"1", "labels of kidney and ureter", 0, 108, 45, 129, kAmber, 50, -1},
      // The nephron: capillaries (red) beside both limbs of the loop, linked to
      // them, into the vein (green); the tubule amber between them.
      {"14", "capillary beside the loop going down", 81, 90, 83, 160, kRed, 60, -1},
      {"14", "capillary beside the loop going up", 105, 110, 107, 160, kRed, 45, -1},
      {"14", "links from the capillaries to the loop", 84, 94, 86, 162, kRed, 8, -1},
      {"14", "loop going down", 87, 90, 89, 160, kAmber, 140, -1},
      {"14", "capillaries into the vein", 120, 12, 124, 52, kGreen, 100, -1},
      {"14", "water's way back to the blood labelled", 0, 140, 78, 156, kAmber, 60, -1},
  };
  testing_support::ExpectPartsDrawn(cases);
}

}  // namespace
