// The line pictures of the blood-and-heart chapter, from their sources: where
// they stand beside the text panel and in the quiz, and the parts in their colours.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/line_pictures.h"
#include "tools/linepic/run_encoder.h"
#include "tools/linepic/source_image.h"

namespace {

using namespace tools::linepic;

ClassImage Source(const std::string& number) { return testing_support::LinePictureSource(number); }
using testing_support::DrawnInSource;

TEST(ChapterFiveLinePictures, StandLeftOfThePanelAndAboveThePrompt) {
  // Lessons draw them from row 1 and then the panel from x 152; the quiz draws
  // the numbered heart from row 22 and writes its prompt at row 192 after an
  // answer, so its parts end by source row 169.
  struct Case {
    const char* number;
    bool quiz;
  };
  for (const Case& c : std::vector<Case>{{"2", true}, {"10", false}}) {
    const ClassImage img = Source(c.number);
    ASSERT_EQ(img.width, kDefaultWidth) << "tm" << c.number;
    EXPECT_EQ(DrawnInSource(img, 151, 0, img.width - 1, img.height - 1), 0) << "tm" << c.number << " under the panel";
    EXPECT_EQ(DrawnInSource(img, 0, 190, img.width - 1, img.height - 1), 0) << "tm" << c.number << " on the prompt row";
    if (c.quiz) {
      EXPECT_EQ(DrawnInSource(img, 0, 170, img.width - 1, img.height - 1), 0)
          << "tm" << c.number << " under the quiz's prompt";
    }
    EXPECT_EQ(EncodeRunPicture(img, c.number).error, "") << "tm" << c.number;
  }
  // The vein's caption row (y 144 on) and the artery's (y 56 to 63) stay clear.
  const ClassImage vessels = Source("10");
  EXPECT_EQ(DrawnInSource(vessels, 0, 55, 90, 62), 0) << "the artery's caption";
  EXPECT_EQ(DrawnInSource(vessels, 0, 143, 90, 150), 0) << "the vein's caption";
}

TEST(ChapterFiveLinePictures, PartsStandInTheirColours) {
  const std::vector<testing_support::LinePicturePart> cases = {
      // The heart: arteries solid amber, veins dark red inside an amber edge, muscle dark red,
      // chambers open inside it.
      {"2", "6 upper hollow vein", 35, 6, 44, 50, PixelClass::kColour164, 300, -1},
      {"2", "6 upper hollow vein's edge", 34, 6, 34, 26, PixelClass::kColour226, 20, -1},
      {"2", "7 lower hollow vein", 35, 112, 44, 160, PixelClass::kColour164, 300, -1},
      {"2", "10 veins from the lungs", 128, 65, 144, 68, PixelClass::kColour164, 40, -1},
      {"2", "10 veins from the lungs' edges", 128, 64, 144, 64, PixelClass::kColour226, 15, -1},
      {"2", "8 arch of the aorta", 90, 4, 122, 12, PixelClass::kColour226, 150, -1},
      {"2", "8 aorta going down above the heart", 117, 40, 125, 52, PixelClass::kColour226, 90, -1},
      {"2", "8 aorta hidden behind the heart", 117, 90, 125, 135, PixelClass::kColour226, 0, 0},
      {"2", "8 aorta below the heart", 117, 153, 125, 163, PixelClass::kColour226, 70, -1},
      {"2", "9 artery to the right lung", 14, 31, 30, 37, PixelClass::kColour226, 100, -1},
      {"2", "9 artery to the left lung, under the arch", 128, 32, 145, 37, PixelClass::kColour226, 100, -1},
      {"2", "the pulmonary trunk leaving the right ventricle", 68, 94, 76, 103, PixelClass::kColour226, 80, -1},
      {"2", "5 the thick wall of the left ventricle", 125, 96, 132, 128, PixelClass::kColour164, 150, -1},
      {"2", "3 right atrium open", 38, 66, 60, 90, PixelClass::kSkip, 0, 80},
      {"2", "2 left atrium open", 100, 66, 118, 86, PixelClass::kSkip, 0, 60},
      {"2", "4 right ventricle open", 52, 106, 64, 126, PixelClass::kSkip, 0, 40},
      {"2", "1 left ventricle open", 96, 104, 114, 134, PixelClass::kSkip, 0, 40},
      {"2", "the numbers on the left", 2, 2, 30, 160, PixelClass::kColour10, 3 * 25, -1},
      {"2", "the numbers on the right", 128, 2, 150, 160, PixelClass::kColour10, 3 * 25, -1},
      {"2", "the numbers in the chambers", 44, 70, 118, 130, PixelClass::kColour10, 4 * 25, -1},
      // The artery: a thick muscle ring round a small channel; the vein: a thin wall round a wide one.
      {"10", "artery's muscle", 34, 1, 86, 53, PixelClass::kColour164, 900, -1},
      {"10", "artery's channel open", 55, 22, 65, 32, PixelClass::kSkip, 0, 0},
      {"10", "vein's channel open", 41, 87, 79, 115, PixelClass::kSkip, 0, 0},
      {"10", "vein's thin muscle", 24, 68, 98, 134, PixelClass::kColour164, 100, 700},
      {"10", "vein's valve", 117, 88, 141, 116, PixelClass::kColour10, 40, -1},
  };
  testing_support::ExpectPartsDrawn(cases);
}

}  // namespace
