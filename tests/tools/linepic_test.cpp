/*
 * Checks that pictures packed into run bytes come back pixel for pixel when drawn. Decode is a
 * separate reader that walks the bytes onto a Screen, and ExpectDrawnAs compares the whole 320 by
 * 200 screen with the source ClassImage, so stray pixels fail as well as missing ones. The reader
 * is tested on hand-made bytes too, for the packing tests rest on it. The other tests cover
 * refusals, the sorting of colours into classes, and loading from SVG and PNG sources.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "host/capture.h"
#include "tests/scratch_dir.h"
#include "tools/linepic/source_image.h"

namespace {

using namespace tools::linepic;

// A reader of line pictures that draws as the program does: rows of W pixels
// from x = 1, one horizontal line per run, a run wrapping at most once.
struct Screen {
  std::array<std::uint8_t, 320 * 200> px{};
  // Set by drawing runs and left alone by skips, so after Decode it holds the colour of the last
  // drawing run.
  int run_colour = 0;
  std::uint8_t at(int x, int y) const { return px[static_cast<std::size_t>(y * 320 + x)]; }
  void HLine(int x1, int x2, int y) {
    if (x1 > x2) std::swap(x1, x2);
    for (int x = std::max(x1, 0); x <= std::min(x2, 319); ++x)
      if (y >= 0 && y < 200) px[static_cast<std::size_t>(y * 320 + x)] = static_cast<std::uint8_t>(run_colour);
  }
};

void Decode(const std::vector<std::uint8_t>& data, const std::string& number, bool quiz, Screen& s) {
  int w = 160;
  std::size_t first = 0;
  // Strings are compared, not numbers: "4" sorts after "36" and so has no width byte. From "31" to
  // "36" the first byte is the row width and the runs start at the second; at(0) throws on empty
  // data.
  if (number >= "31" && number <= "36") w = data.at(0), first = 1;
  int x = 1, y = quiz ? 22 : 1;
  for (std::size_t i = first; i < data.size(); ++i) {
    const int cls = data[i] >> 6;
    if (cls != 0) s.run_colour = cls == 1 ? 10 : cls == 2 ? 226 : 164;
    // The top two bits give the class and the low six the length less one, so 0x89 is class 2 with
    // 9 + 1 = 10 pixels, and one byte covers 1 to 64.
    int len = (data[i] & 63) + 1;
    if (cls != 0) {
      // A run ending exactly at w takes this branch too: 2 pixels from x = 159 with w = 160 give
      // 161, and the next run starts on the row below.
      if (x + len > w) {
        s.HLine(x, w, y);
        ++y;
        len = x + len - w - 1;
        x = 1;
        // A run that ended at w leaves len at 0. Without this test HLine(1, 0, y) would swap its
        // ends and light columns 0 and 1.
        if (len >= 1) s.HLine(1, len, y);
      } else {
        s.HLine(x, x + len - 1, y);
      }
    } else if (x + len > w) {
      ++y;
      len = x + len - w - 1;
      x = 1;
    }
    x += len;
  }
}

// Indexed by the PixelClass value, which has to agree with the class bits of a run and the colours
// Decode picks for them.
constexpr std::uint8_t kColourOf[4] = {0, 10, 226, 164};

// Fills the picture row by row; only the low two bits of f count, so its values name the four
// classes.
ClassImage Pattern(int w, int h, int (*f)(int, int)) {
  ClassImage img{w, h, {}};
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) img.pixels.push_back(static_cast<PixelClass>(f(x, y) & 3));
  return img;
}

// The picture drawn where it should be and nothing else.
void ExpectDrawnAs(const ClassImage& img, const Screen& s, int top, int width) {
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x) {
      const int ix = x - 1, iy = y - top;
      std::uint8_t want = 0;
      // A source narrower than the row leaves the rest dark: with 50 pixels in rows of 160, screen
      // columns 51 to 160 must be 0.
      if (ix >= 0 && ix < width && iy >= 0 && iy < img.height && ix < img.width) want = kColourOf[int(img.at(ix, iy))];
      // ASSERT leaves only this helper at the first mismatch, which spares thousands of messages;
      // the calling test goes on.
      ASSERT_EQ(s.at(x, y), want) << "at (" << x << ", " << y << ")";
    }
}

TEST(LinePicture, ReaderFollowsTheDrawingRules) {
  struct Case {
    std::vector<std::uint8_t> data;
    std::string number;
    std::vector<std::array<int, 3>> lit;  // x, y, colour
    std::vector<std::array<int, 2>> dark;
  };
  const std::vector<Case> cases = {
      {{0x3F, 0x40}, "4", {{65, 1, 10}}, {{64, 1}, {66, 1}}},  // skip 64, one green pixel
      {{0xFF}, "4", {{1, 1, 164}, {64, 1, 164}}, {{65, 1}}},
      // A 10-pixel run from x = 155: 155 to 160, then 1 to 4 below; the next starts at 5.
      {{0x3F, 0x3F, 0x19, 0x89, 0x40},
       "4",
       {{155, 1, 226}, {160, 1, 226}, {4, 2, 226}, {5, 2, 10}},
       {{161, 1}, {6, 2}}},
      // A run ending exactly at W leaves the next row to the next run.
      {{0x3F, 0x3F, 0x1D, 0xC1, 0x80}, "4", {{159, 1, 164}, {160, 1, 164}, {1, 2, 226}}, {{2, 2}}},
      {{100, 0x3F, 0x23, 0x40}, "31", {{1, 2, 10}}, {{101, 1}, {2, 2}}},  // rows of 100
      {{0x20, 0x40}, "4", {{34, 1, 10}}, {{1, 1}}},                       // "4" is above "36": no width byte
      {{0x20, 0x40}, "31", {{1, 1, 10}}, {{34, 1}}},
  };
  for (const Case& c : cases) {
    Screen s;
    Decode(c.data, c.number, false, s);
    for (const auto& p : c.lit) EXPECT_EQ(s.at(p[0], p[1]), p[2]) << c.number << " (" << p[0] << ", " << p[1] << ")";
    for (const auto& p : c.dark) EXPECT_EQ(s.at(p[0], p[1]), 0) << c.number << " (" << p[0] << ", " << p[1] << ")";
  }
}

TEST(LinePicture, WidthByteByStringComparison) {
  // "3" and "30" sort before "31", while "37", "4" and "9" sort after "36".
  const std::vector<std::pair<std::string, bool>> cases = {{"31", true},  {"33", true},  {"36", true}, {"3", false},
                                                           {"30", false}, {"37", false}, {"4", false}, {"1", false},
                                                           {"9", false},  {"", false}};
  for (const auto& [n, want] : cases) EXPECT_EQ(UsesWidthByte(n), want) << n;
}

TEST(LinePicture, PackedPicturesDrawBackAsTheyWere) {
  struct Case {
    const char* name;
    ClassImage img;
    std::string number;
    int width;  // row width the program draws with
  };
  const std::vector<Case> cases = {
      {"stripes", Pattern(160, 40, [](int x, int y) { return (x / 7 + y) % 4; }), "4", 160},
      {"long runs", Pattern(160, 30, [](int x, int y) { return x < 150 ? (y % 3) + 1 : 0; }), "12", 160},
      {"ends at W", Pattern(160, 5, [](int x, int) { return x >= 96 ? 3 : 0; }), "7", 160},
      {"narrow source", Pattern(50, 20, [](int x, int y) { return (x * y) % 5 == 0 ? 1 : 2; }), "8", 160},
      {"rows of 100", Pattern(100, 30, [](int x, int y) { return (x + y) % 9 < 5 ? 1 : 0; }), "31", 100},
      {"rows of 20", Pattern(20, 30, [](int x, int y) { return y > 3 && x != 5 ? 3 : 0; }), "35", 20},
      {"single pixel", Pattern(1, 1, [](int, int) { return 2; }), "36", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const EncodeResult r = EncodeRunPicture(c.img, c.number);
    ASSERT_EQ(r.error, "");
    // Whatever fills up the last record must draw nothing visible, or ExpectDrawnAs below would
    // find it.
    EXPECT_EQ(r.bytes.size() % kRecordBytes, 0u);
    EXPECT_LE(r.bytes.size(), kMaxFileBytes);
    for (const bool quiz : {false, true}) {
      Screen s;
      Decode(r.bytes, c.number, quiz, s);
      ExpectDrawnAs(c.img, s, quiz ? 22 : 1, c.width);
    }
  }
}

TEST(LinePicture, RefusesWhatTheProgramCannotDraw) {
  struct Case {
    const char* name;
    ClassImage img;
    std::string number, why;
  };
  // A width of 256 does not fit in a byte. Rows start at y = 1, which leaves 199 on the screen, so
  // 200 are too many. The 160 by 199 picture changes colour at each pixel and would need 31840
  // one-pixel runs.
  const std::vector<Case> cases = {
      {"too wide", Pattern(161, 2, [](int, int) { return 1; }), "4", "more than 160"},
      {"width byte", Pattern(256, 2, [](int, int) { return 1; }), "32", "width byte"},
      {"too tall", Pattern(10, 200, [](int, int) { return 1; }), "4", "200 rows"},
      {"too big", Pattern(160, 199, [](int x, int y) { return 1 + (x + y) % 3; }), "4", "more than the 10000"},
      {"empty", ClassImage{}, "4", "empty"},
  };
  for (const Case& c : cases) {
    const EncodeResult r = EncodeRunPicture(c.img, c.number);
    EXPECT_NE(r.error.find(c.why), std::string::npos) << c.name << ": " << r.error;
    EXPECT_TRUE(r.bytes.empty()) << c.name;
  }
  // The largest picture that still fits: 78 records.
  const ClassImage big = Pattern(160, 199, [](int x, int y) { return x < 70 && y < 135 ? 1 + (x + y) % 3 : 0; });
  const EncodeResult r = EncodeRunPicture(big, "4");
  EXPECT_EQ(r.error, "");
  // The 70 by 135 corner changes colour at each pixel, which alone takes 9450 run bytes. The 90
  // blank pixels between its rows need two skips, 64 + 26, and the total still stays under 10000.
  EXPECT_GT(r.bytes.size(), 9000u);
}

TEST(LinePicture, ColoursSortIntoClasses) {
  struct Case {
    std::uint8_t r, g, b, a;
    PixelClass want;
  };
  // An alpha of 127 is skipped and 128 is drawn. Colours need not match exactly: a darker green,
  // plain yellow and a dark red still find their class.
  const std::vector<Case> cases = {
      {0, 0, 0, 0, PixelClass::kSkip},
      {255, 255, 255, 127, PixelClass::kSkip},
      {36, 255, 36, 255, PixelClass::kColour10},
      {0, 200, 0, 128, PixelClass::kColour10},
      {255, 190, 0, 255, PixelClass::kColour226},
      {255, 255, 0, 255, PixelClass::kColour226},
      {190, 0, 0, 255, PixelClass::kColour164},
      {120, 10, 10, 255, PixelClass::kColour164},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ClassifyPixel(c.r, c.g, c.b, c.a), c.want) << int(c.r) << "," << int(c.g) << "," << int(c.b);
}

TEST(LinePicture, SvgSourceThroughToTheScreen) {
  const ClassImage img = LoadSourcePicture(std::string(ANATOMY_SOURCE) + "/tests/data/linepic_example.svg");
  ASSERT_EQ(img.width, 160);
  ASSERT_EQ(img.height, 24);
  EXPECT_EQ(img.at(0, 0), PixelClass::kSkip);
  EXPECT_EQ(img.at(15, 3), PixelClass::kColour226);
  EXPECT_EQ(img.at(80, 5), PixelClass::kColour10);
  EXPECT_EQ(img.at(80, 3), PixelClass::kSkip);
  EXPECT_EQ(img.at(159, 17), PixelClass::kColour164);
  EXPECT_EQ(img.at(80, 21), PixelClass::kSkip);  // too faint to draw
  const EncodeResult r = EncodeRunPicture(img, "5");
  ASSERT_EQ(r.error, "");
  Screen s;
  Decode(r.bytes, "5", false, s);
  ExpectDrawnAs(img, s, 1, 160);
  EXPECT_EQ(s.run_colour, 164);  // the last drawing run
}

TEST(LinePicture, PngSourceKeepsItsPixels) {
  // An opaque PNG: every pixel goes to its nearest drawing colour.
  const std::vector<std::array<std::uint8_t, 3>> row = {{36, 255, 36}, {255, 190, 0}, {190, 0, 0}, {250, 250, 40}};
  std::vector<std::uint8_t> rgb;
  for (int y = 0; y < 2; ++y)
    for (const auto& c : row) rgb.insert(rgb.end(), c.begin(), c.end());
  const std::string path = (testing_support::ScratchDir("linepic-source") / "source.png").string();
  host::WritePng(path, rgb, 4, 2);
  const ClassImage img = LoadSourcePicture(path);
  ASSERT_EQ(img.width, 4);
  ASSERT_EQ(img.height, 2);
  const std::vector<PixelClass> want = {PixelClass::kColour10, PixelClass::kColour226, PixelClass::kColour164,
                                        PixelClass::kColour226};
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(img.at(x, y), want[static_cast<std::size_t>(x)]) << x << "," << y;
}

TEST(LinePicture, MissingSourceIsAnError) {
  // A source that cannot be read throws, unlike a picture that cannot be packed, which comes back
  // with a text in error.
  EXPECT_THROW(LoadSourcePicture("/nonexistent/tm1.png"), std::runtime_error);
  EXPECT_THROW(LoadSourcePicture("/nonexistent/tm1.svg"), std::runtime_error);
}

}  // namespace
