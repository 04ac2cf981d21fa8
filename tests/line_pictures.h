// Line pictures for tests: a shipped tmN.dat drawn as the lessons draw it, and
// the drawn pixels of a source drawing counted in a box.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tools/linepic/source_image.h"

namespace testing_support {

// The screen after tm<number>.dat of the shipped data is drawn in the lesson
// mode (from row 1), as colour indices, 0 where it draws nothing; empty when
// the file is missing.
inline std::vector<std::uint8_t> DrawShippedLinePicture(const std::string& number) {
  std::ifstream in(std::string(ANATOMY_DATA) + "/tm" + number + ".dat", std::ios::binary);
  const std::vector<std::uint8_t> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (data.empty()) return {};
  std::vector<std::uint8_t> screen(320 * 200, 0);
  auto line = [&screen](int x1, int x2, int y, std::uint8_t c) {
    for (int x = x1; x <= x2; ++x) {
      if (x >= 0 && x < 320 && y >= 0 && y < 200) screen[static_cast<std::size_t>(y) * 320 + x] = c;
    }
  };
  const bool own_width = number >= "31" && number <= "36";
  const int width = own_width ? data[0] : 160;
  int x = 1, y = 1;
  for (std::size_t i = own_width ? 1 : 0; i < data.size(); ++i) {
    const int cls = data[i] >> 6;
    int len = (data[i] & 63) + 1;
    const std::uint8_t colour = cls == 1 ? 10 : cls == 2 ? 226 : 164;
    if (x + len > width) {
      if (cls != 0) line(x, width, y, colour);
      ++y;
      len = x + len - width - 1;
      x = 1;
      if (cls != 0 && len >= 1) line(1, len, y, colour);
    } else if (cls != 0) {
      line(x, x + len - 1, y, colour);
    }
    x += len;
  }
  return screen;
}

inline tools::linepic::ClassImage LinePictureSource(const std::string& number) {
  return tools::linepic::LoadSourcePicture(std::string(ANATOMY_SOURCE) + "/data/linepics/tm" + number + ".svg");
}

// Drawn pixels of one class (of any drawing class for kSkip) in a box of
// source pixels, corners included.
inline int DrawnInSource(const tools::linepic::ClassImage& img, int x1, int y1, int x2, int y2,
                         tools::linepic::PixelClass only = tools::linepic::PixelClass::kSkip) {
  int n = 0;
  for (int y = y1; y <= y2 && y < img.height; ++y) {
    for (int x = x1; x <= x2 && x < img.width; ++x) {
      const tools::linepic::PixelClass c = img.at(x, y);
      n += c != tools::linepic::PixelClass::kSkip && (only == tools::linepic::PixelClass::kSkip || c == only);
    }
  }
  return n;
}

// A part of a line picture, found by its drawn pixels of one class in a box
// of source pixels.
struct LinePicturePart {
  const char* number;  // tm<number>
  const char* part;
  int x1, y1, x2, y2;
  tools::linepic::PixelClass colour;  // kSkip: any drawing class
  int least;                          // drawn pixels of that class in the box
  int most;                           // and at most (-1: no bound)
};

// Checks each part against the source drawing of its line picture.
inline void ExpectPartsDrawn(const std::vector<LinePicturePart>& parts) {
  for (const LinePicturePart& c : parts) {
    const int n = DrawnInSource(LinePictureSource(c.number), c.x1, c.y1, c.x2, c.y2, c.colour);
    EXPECT_GE(n, c.least) << "tm" << c.number << ": " << c.part;
    if (c.most >= 0) {
      EXPECT_LE(n, c.most) << "tm" << c.number << ": " << c.part;
    }
  }
}

}  // namespace testing_support
