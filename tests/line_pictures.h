// Line pictures for tests: a shipped tmN.dat drawn as the lessons draw it, and
// the drawn pixels of a source drawing counted in a box.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/run_pictures.h"
#include "platform/filesystem.h"
#include "platform/machine.h"
#include "tools/linepic/source_image.h"

namespace testing_support {

// The screen after tm<number>.dat of the shipped data is drawn in the lesson
// mode (from row 1) by the program on a machine of its own, as colour
// indices, 0 where it draws nothing; empty when the file is missing.
inline std::vector<std::uint8_t> DrawShippedLinePicture(const std::string& number) {
  if (!std::filesystem::exists(std::filesystem::path(ANATOMY_DATA) / ("tm" + number + ".dat"))) return {};
  const platform::Machine machine({}, std::make_unique<platform::DirectoryFileSystem>(ANATOMY_DATA));
  app::RunPicMode = app::RunPicModes::kLesson;
  app::ShowRunPicture(number);
  return {machine.vga.memory.begin(), machine.vga.memory.begin() + 320 * 200};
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
