// The line pictures of the senses-and-skin chapter, from their sources: their
// width, where the quiz cuts them, and the parts in their colours.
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

TEST(ChapterFourLinePictures, EncodeAtTheLessonWidthAndFitTheQuiz) {
  // The quiz draws tm19 and tm25 from row 22 and cuts rows past 199.
  struct Case {
    const char* number;
    bool quiz;
  };
  for (const Case& c : std::vector<Case>{{"19", true}, {"23", false}, {"25", true}}) {
    const ClassImage img = Source(c.number);
    ASSERT_EQ(img.width, kDefaultWidth) << "tm" << c.number;
    if (c.quiz) {
      EXPECT_EQ(DrawnInSource(img, 0, 178, img.width - 1, img.height - 1), 0) << "tm" << c.number << " cut in the quiz";
    }
    const EncodeResult r = EncodeRunPicture(img, c.number);
    EXPECT_EQ(r.error, "") << "tm" << c.number;
  }
}

TEST(ChapterFourLinePictures, PartsStandInTheirColours) {
  const std::vector<testing_support::LinePicturePart> cases = {
      // The ear: outer ear amber left of the eardrum, middle ear green, inner ear red.
      {"23", "auricle and canal", 0, 10, 60, 160, PixelClass::kColour226, 400, -1},
      {"23", "no outer ear past the eardrum", 66, 0, 150, 175, PixelClass::kColour226, 0, 0},
      {"23", "eardrum and small bones", 60, 50, 95, 110, PixelClass::kColour10, 150, -1},
      {"23", "no middle ear in the inner ear", 102, 0, 150, 110, PixelClass::kColour10, 0, 0},
      {"23", "canals and cochlea", 88, 20, 150, 140, PixelClass::kColour164, 500, -1},
      // Smell: the bulb above the bony roof under the front of the brain, the
      // smell area under the roof, the brain over them.
      {"19", "smell bulb", 36, 55, 59, 63, PixelClass::kColour10, 60, -1},
      {"19", "smell area in the roof", 32, 65, 65, 69, PixelClass::kColour10, 60, -1},
      {"19", "no smell parts in the brain", 40, 16, 130, 52, PixelClass::kColour10, 0, 0},
      {"19", "brain", 39, 9, 138, 58, PixelClass::kColour164, 300, -1},
      // Taste: buds in the groove walls, the enlarged bud's cells, its nerve fibres.
      {"25", "buds in the groove walls", 6, 26, 30, 54, PixelClass::kColour164, 60, -1},
      {"25", "cells of the enlarged bud", 50, 100, 102, 155, PixelClass::kColour164, 1200, -1},
      {"25", "nerve fibres under the bud", 60, 156, 92, 169, PixelClass::kColour10, 15, -1},
  };
  testing_support::ExpectPartsDrawn(cases);
}

}  // namespace
