/*
 * Serialises indexed pictures and palettes into byte vectors: a type word, any dimensions, then
 * the data. Word and Packed append to the vector under construction, so the order of calls is the
 * file layout. Values that do not fit their field are thrown as errors rather than cut.
 */
#include "tools/picc/encode.h"

#include <stdexcept>

#include "pictures/pack.h"
#include "pictures/picture.h"

namespace tools {

namespace {

// Low byte first: 320 becomes 40 01.
void Word(std::vector<std::uint8_t>& b, std::size_t w) {
  if (w > 0xFFFF) throw std::runtime_error("value does not fit a word");
  b.push_back(static_cast<std::uint8_t>(w & 0xFF));
  b.push_back(static_cast<std::uint8_t>(w >> 8));
}

void Packed(std::vector<std::uint8_t>& b, const IndexedImage& img) {
  const std::vector<std::uint8_t> packed = pictures::PackRuns(img.pixels);
  if (packed.size() > 0xFFFF) throw std::runtime_error("packed data longer than 65535 bytes");
  Word(b, packed.size());
  b.insert(b.end(), packed.begin(), packed.end());
}

}  // namespace

std::vector<std::uint8_t> PackedImageFile(const IndexedImage& img) {
  // The dimensions alone are checked; the pixels must number width times height.
  if (img.width < 1 || img.height < 1 || img.width > pictures::kMaxImageWidth ||
      img.height > pictures::kMaxImageHeight) {
    throw std::runtime_error("an image is 1 to 320 wide and 1 to 200 high");
  }
  std::vector<std::uint8_t> b;
  Word(b, pictures::kTypePackedImage);
  Word(b, static_cast<std::size_t>(img.width));
  Word(b, static_cast<std::size_t>(img.height));
  Packed(b, img);
  return b;
}

std::vector<std::uint8_t> PackedScreenFile(const IndexedImage& img) {
  // The file carries no dimensions, so no other size can be stored.
  if (img.width != 320 || img.height != 200) throw std::runtime_error("a screen is 320 x 200");
  std::vector<std::uint8_t> b;
  Word(b, pictures::kTypePackedScreen);
  Packed(b, img);
  return b;
}

std::vector<std::uint8_t> PaletteFile(const screen::Palette& pal) {
  std::vector<std::uint8_t> b;
  Word(b, pictures::kTypePalette);
  for (std::uint8_t v : pal) {
    // Components are on the 6-bit scale; values from an 8-bit palette end up here.
    if (v > 63) throw std::runtime_error("palette component above 63");
    b.push_back(v);
  }
  return b;
}

}  // namespace tools
