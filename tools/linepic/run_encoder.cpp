/*
 * Checks that a classified picture fits the format, flattens it into one pixel stream and packs
 * that into run bytes, padded to whole records. Runs may cross row ends because the stream has no
 * row marks; the row width comes from the first byte or the fixed default. Any failure returns a
 * message and no bytes.
 */
#include "tools/linepic/run_encoder.h"

#include <algorithm>

namespace tools::linepic {

// Text order, not numeric order: "310" lies in the range too, while "3" and "4" do not.
bool UsesWidthByte(std::string_view number) { return number >= "31" && number <= "36"; }

EncodeResult EncodeRunPicture(const ClassImage& image, std::string_view number) {
  EncodeResult r;
  const bool width_byte = UsesWidthByte(number);
  const int w = width_byte ? image.width : kDefaultWidth;
  if (image.width < 1 || image.height < 1) {
    r.error = "the picture is empty";
    return r;
  }
  if (width_byte && image.width > 255) {
    r.error = "a row of " + std::to_string(image.width) + " pixels does not fit the width byte";
    return r;
  }
  // Can fail for the fixed width alone; with a width byte, w is the picture's own width.
  if (image.width > w) {
    r.error = "rows of " + std::to_string(image.width) + " pixels, more than " + std::to_string(w);
    return r;
  }
  if (image.height > kMaxHeight) {
    r.error = std::to_string(image.height) + " rows, more than " + std::to_string(kMaxHeight);
    return r;
  }
  // The pixels in drawing order, rows padded to w, up to the last drawn pixel.
  std::vector<PixelClass> stream;
  stream.reserve(static_cast<std::size_t>(w * image.height));
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < w; ++x) stream.push_back(x < image.width ? image.at(x, y) : PixelClass::kSkip);
  while (!stream.empty() && stream.back() == PixelClass::kSkip) stream.pop_back();

  // A run wraps onto the next row at most once, so narrow rows cap its length.
  const std::size_t max_run = static_cast<std::size_t>(std::min(kMaxRun, w));
  if (width_byte) r.bytes.push_back(static_cast<std::uint8_t>(w));
  for (std::size_t i = 0; i < stream.size();) {
    std::size_t n = 1;
    while (i + n < stream.size() && n < max_run && stream[i + n] == stream[i]) ++n;
    // The class fills the top two bits and the length less one the low six, so 64 pixels fit:
    // three pixels of class 2 give 82 hex.
    r.bytes.push_back(static_cast<std::uint8_t>((static_cast<unsigned>(stream[i]) << 6) | (n - 1)));
    i += n;
  }
  // Padding decodes as one-pixel skips.
  const std::size_t records = std::max<std::size_t>(1, (r.bytes.size() + kRecordBytes - 1) / kRecordBytes);
  // A wholly transparent picture still gets one record, and 130 bytes grow to 256.
  r.bytes.resize(records * kRecordBytes, 0);
  // Tested after padding, so the real limit is 78 records, 9984 bytes.
  if (r.bytes.size() > kMaxFileBytes) {
    r.error = std::to_string(r.bytes.size()) + " bytes, more than the " + std::to_string(kMaxFileBytes) +
              " the program can read";
    r.bytes.clear();
  }
  return r;
}

}  // namespace tools::linepic
