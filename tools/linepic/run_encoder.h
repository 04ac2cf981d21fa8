// Run-length line pictures: four pixel classes packed as runs of 1 to 64
// pixels in rows of a fixed width, in whole 128-byte records.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tools::linepic {

enum class PixelClass : std::uint8_t {
  kSkip = 0,       // transparent
  kColour10 = 1,   // light green
  kColour226 = 2,  // orange
  kColour164 = 3,  // dark red
};

inline constexpr int kDefaultWidth = 160;
inline constexpr int kMaxRun = 64;
inline constexpr std::size_t kRecordBytes = 128;
inline constexpr std::size_t kMaxFileBytes = 10000;
inline constexpr int kMaxHeight = 199;

struct ClassImage {
  int width = 0;
  int height = 0;
  std::vector<PixelClass> pixels;  // row by row
  PixelClass at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

// Pictures "31" to "36" (by string comparison) store their row width in the first byte.
bool UsesWidthByte(std::string_view number);

struct EncodeResult {
  std::vector<std::uint8_t> bytes;
  std::string error;  // empty when the picture was packed
};

// The file tm<number>.dat of the picture.
EncodeResult EncodeRunPicture(const ClassImage& image, std::string_view number);

}  // namespace tools::linepic
