// The line pictures of the hormones-and-reproduction chapter, from their sources:
// where they stand beside the text and in the quiz, and the parts in their colours.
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

TEST(ChapterNineLinePictures, StandClearOfTheTextAndInTheQuiz) {
  // tm21 stands left of the panel from x 152 and, in the quiz, from row 22: its
  // last row stays above the prompt that the answer's wait writes at row 192.
  // tm31 to tm36 carry their width: their text starts at x 168, and tm33 and
  // tm35 stand alone left of the black from x 200.
  struct Case {
    const char* number;
    int last_x;    // the last screen column it may draw
    int last_row;  // the last source row it may draw
  };
  for (const Case& c : std::vector<Case>{{"21", 151, 168},
                                         {"31", 167, 189},
                                         {"32", 167, 189},
                                         {"33", 167, 189},
                                         {"34", 167, 189},
                                         {"35", 167, 189},
                                         {"36", 167, 189}}) {
    const ClassImage img = Source(c.number);
    EXPECT_EQ(DrawnInSource(img, c.last_x, 0, img.width - 1, img.height - 1), 0)
        << "tm" << c.number << " past its column";
    EXPECT_EQ(DrawnInSource(img, 0, c.last_row + 1, img.width - 1, img.height - 1), 0)
        << "tm" << c.number << " too low";
    const EncodeResult r = EncodeRunPicture(img, c.number);
    EXPECT_EQ(r.error, "") << "tm" << c.number;
    if (UsesWidthByte(c.number)) {
      ASSERT_FALSE(r.bytes.empty());
      EXPECT_EQ(r.bytes.front(), img.width) << "tm" << c.number;
    }
  }
}

TEST(ChapterNineLinePictures, PartsStandInTheirColours) {
  constexpr PixelClass kGreen = PixelClass::kColour10, kAmber = PixelClass::kColour226, kRed = PixelClass::kColour164;
  const std::vector<testing_support::LinePicturePart> cases = {
      // The glands in red, by the organs they sit on, each labelled at the right.
      {"21", "pituitary under the brain", 41, 24, 47, 31, kRed, 10, -1},
      {"21", "thyroid in the neck", 36, 34, 52, 47, kRed, 50, -1},
      {"21", "parathyroids on the thyroid", 36, 36, 52, 45, kGreen, 8, -1},
      {"21", "adrenal on the right kidney", 22, 81, 34, 89, kRed, 10, -1},
      {"21", "right adrenal apart from the pancreas", 34, 80, 36, 92, kRed, 0, 0},
      {"21", "adrenal on the left kidney", 55, 81, 66, 89, kRed, 10, -1},
      {"21", "pancreas under the stomach", 38, 88, 57, 99, kRed, 60, -1},
      {"21", "ovaries", 21, 113, 31, 120, kRed, 15, -1},
      {"21", "testes in their frame", 112, 152, 134, 163, kRed, 40, -1},
      {"21", "kidneys", 22, 89, 35, 110, kAmber, 30, -1},
      {"21", "labels of the red glands", 86, 14, 150, 92, kAmber, 200, -1},
      {"21", "label of the parathyroids", 100, 51, 136, 67, kGreen, 40, -1},
      {"21", "labels of the brain, the windpipe and the stomach", 3, 8, 30, 72, kAmber, 80, -1},
      {"21", "label of the kidney", 100, 104, 120, 110, kAmber, 15, -1},
      // The man: testes and the way of the sperm red, the glands amber.
      {"32", "right testis", 53, 137, 69, 161, kRed, 200, -1},
      {"32", "left testis", 95, 137, 111, 161, kRed, 200, -1},
      {"32", "prostate", 71, 75, 93, 89, kAmber, 120, -1},
      {"32", "urethra in the penis", 81, 100, 83, 158, kRed, 50, -1},
      {"32", "no gland in the penis", 74, 98, 90, 160, kAmber, 0, 0},
      {"32", "penis filled", 75, 104, 80, 140, kGreen, 150, -1},
      {"32", "sac filled below the testes", 50, 162, 72, 170, kGreen, 100, -1},
      {"32", "labels of the way of the sperm", 0, 146, 17, 174, kAmber, 30, -1},
      // The woman: ovaries red, tubes amber, the womb green.
      {"36", "right ovary", 18, 100, 42, 118, kRed, 150, -1},
      {"36", "left ovary", 122, 100, 146, 118, kRed, 150, -1},
      {"36", "womb", 62, 60, 102, 110, kGreen, 500, -1},
      {"36", "tube by the right ovary", 14, 50, 50, 100, kAmber, 60, -1},
      {"36", "hollow inside the womb", 76, 66, 88, 80, kGreen, 0, 0},
      {"36", "birth canal wider than the neck of the womb", 63, 135, 69, 160, kGreen, 100, -1},
      {"36", "labels", 0, 22, 35, 29, kAmber, 30, -1},
      // The egg amber with its nucleus red, the sperm cells green, one in the coat.
      {"35", "egg's coat", 49, 65, 143, 159, kAmber, 400, -1},
      {"35", "nucleus", 96, 108, 112, 124, kRed, 150, -1},
      {"35", "sperm cell through the coat", 68, 74, 80, 86, kGreen, 5, -1},
      {"35", "the larger sperm cell", 20, 0, 90, 30, kGreen, 100, -1},
      {"35", "the egg filled, not a ring", 70, 90, 84, 104, kAmber, 200, -1},
      {"35", "the larger cell marked enlarged", 0, 31, 78, 38, kAmber, 40, -1},
      // The egg on its way: the ovary, the womb, the ball in its wall.
      {"33", "ovary", 138, 44, 162, 60, kRed, 150, -1},
      {"33", "tube where it joins the womb", 66, 94, 74, 104, kAmber, 30, -1},
      {"33", "the other tube at the womb's left corner", 0, 78, 10, 98, kAmber, 25, -1},
      {"33", "nothing of it at the left edge below the corner", 0, 99, 2, 184, kAmber, 0, 0},
      {"33", "two cells", 121, 53, 129, 67, kRed, 30, -1},
      {"33", "stage labels", 0, 31, 86, 78, kAmber, 150, -1},
      {"33", "womb", 4, 90, 68, 183, kGreen, 1000, -1},
      {"33", "ball in the wall of the womb", 47, 119, 65, 137, kRed, 40, -1},
      // The foetus: placenta and cord amber, the foetus green inside the red wall.
      {"31", "placenta", 44, 14, 120, 28, kAmber, 300, -1},
      {"31", "cord", 84, 30, 106, 72, kAmber, 30, -1},
      {"31", "foetus", 40, 40, 120, 140, kGreen, 1500, -1},
      {"31", "womb's wall", 22, 30, 40, 140, kRed, 400, -1},
      {"31", "foetus's head above the closed neck", 62, 104, 98, 138, kGreen, 600, -1},
      {"31", "neck of the womb", 64, 150, 100, 174, kRed, 500, -1},
      {"31", "placenta's label", 126, 5, 149, 12, kAmber, 20, -1},
      {"31", "sac's label", 0, 177, 47, 184, kAmber, 30, -1},
      {"31", "neck's label", 98, 173, 157, 180, kAmber, 40, -1},
      // The birth: the head in the open neck of the womb, the wall pressing.
      {"34", "head in the neck", 60, 140, 104, 168, kGreen, 300, -1},
      {"34", "arrow of the pressing wall", 0, 56, 12, 72, kRed, 8, -1},
      {"34", "the neck open round the head", 62, 150, 102, 174, kRed, 0, 0},
      {"34", "neck's label", 100, 181, 159, 188, kAmber, 40, -1},
  };
  testing_support::ExpectPartsDrawn(cases);
}

}  // namespace
