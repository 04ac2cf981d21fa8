/*
 * Takes manifest entries through cropping, a size check, palette choice, pixel mapping and
 * packing, and keeps the resulting files in memory by name. An entry uses another entry's palette,
 * the standard one, or one made from its own drawing. Entries are compiled in manifest order
 * because a shared palette has to exist before the entry that borrows it.
 */
#include "tools/picc/compile.h"

#include <stdexcept>

#include "pictures/std_palette.h"
#include "tools/picc/encode.h"
#include "tools/picc/mapping.h"
#include "tools/picc/quantise.h"
#include "tools/picc/render.h"

namespace tools {

IndexedImage Unwrapped(const IndexedImage& screen_img, Point at) {
  const std::size_t n = screen_img.pixels.size();
  // Pixel 0 of the stored screen is the one shown at the given point: for (10, 2) it is pixel 650.
  // The modulo carries the end round to the start, so the pixel count must not be zero.
  const std::size_t offset = static_cast<std::size_t>(at.x + 320 * at.y) % n;
  IndexedImage out = screen_img;
  for (std::size_t i = 0; i < n; ++i) out.pixels[i] = screen_img.pixels[(i + offset) % n];
  return out;
}

Compiled CompileEntry(const Entry& e, const RgbImage& drawing, const screen::Palette* given) {
  const RgbImage img = e.crop ? Crop(drawing, e.crop->x, e.crop->y, e.crop->w, e.crop->h) : drawing;
  // Checked after the crop, since the cropped size is what gets stored.
  CheckSize(e, img.width, img.height);
  Compiled c;
  const screen::Palette standard = pictures::StandardPalette();
  if (!e.of_palette.empty()) {
    if (!given) throw std::runtime_error("the palette " + e.of_palette + " is not made yet");
    c.palette = *given;
    c.image = MapToPalette(img, c.palette, e.dither);
  } else if (e.own_palette.empty()) {
    c.palette = standard;
    c.image = MapToPalette(img, standard, e.dither);
  } else {
    // Fixed colours replace standard ones before quantising; entry 5 writes bytes 15 to 17.
    screen::Palette base = standard;
    for (const auto& [entry, colour] : e.set) {
      for (std::size_t k = 0; k < 3; ++k)
        base[static_cast<std::size_t>(entry) * 3 + k] = static_cast<std::uint8_t>(colour[k]);
    }
    OwnPalette own = Quantise(img, base, e.keep, e.dither);
    c.palette = own.palette;
    // Undithered, the pixels take their nearest entries, as a picture mapped
    // onto this palette later (of:) does, so that equal drawings give equal pixels.
    c.image = e.dither > 0 ? std::move(own.image) : MapToPalette(img, c.palette, 0);
    c.files[e.own_palette] = PaletteFile(c.palette);
  }
  if (e.kind == OutputKind::kScreen) {
    // Only the stored pixels are rotated; c.image stays as it shows.
    c.files[e.output] = PackedScreenFile(e.wrap ? Unwrapped(c.image, *e.wrap) : c.image);
  } else {
    c.files[e.output] = PackedImageFile(c.image);
  }
  return c;
}

std::vector<Compiled> CompileAll(const Manifest& m, const std::string& source_dir) {
  std::vector<Compiled> out;
  for (const Entry& e : m.entries) {
    try {
      const screen::Palette* given = nullptr;
      // Results and entries share their index, as each entry adds one result. Only earlier entries
      // are searched, and the last match wins. The pointer into the results is used before the
      // next push_back can move them.
      for (std::size_t b = 0; b < out.size() && !e.of_palette.empty(); ++b) {
        if (m.entries[b].own_palette == e.of_palette) given = &out[b].palette;
      }
      out.push_back(CompileEntry(e, ReadDrawing(source_dir + "/" + e.source, e.frame), given));
    } catch (const std::exception& ex) {
      // Puts the output name before the message; the first failure ends the whole run.
      throw std::runtime_error(e.output + ": " + ex.what());
    }
  }
  return out;
}

}  // namespace tools
