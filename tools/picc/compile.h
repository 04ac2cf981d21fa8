// Turning one manifest entry into the program's files.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "tools/picc/image.h"
#include "tools/picc/manifest.h"

namespace tools {

struct Compiled {
  IndexedImage image;         // as it shows on the screen
  screen::Palette palette{};  // the palette it is shown under
  // File name to bytes: the picture, and its palette file if it has one.
  std::map<std::string, std::vector<std::uint8_t>> files;
};

// A full screen stored so that ScreenPut at `at` (with its wrap-around) shows it as it is.
IndexedImage Unwrapped(const IndexedImage& screen_img, Point at);

// Renders, checks, maps and packs one entry. A drawing that does not fit is refused.
// An entry mapped onto another's palette (of:) is given that palette in `given`.
Compiled CompileEntry(const Entry& e, const RgbImage& drawing, const screen::Palette* given = nullptr);

// Compiles every entry (drawings read from `source_dir`), checks the pictures
// drawn over others, and gives the results in manifest order.
std::vector<Compiled> CompileAll(const Manifest& m, const std::string& source_dir);

}  // namespace tools
