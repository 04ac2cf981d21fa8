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
  const std::size_t offset = static_cast<std::size_t>(at.x + 320 * at.y) % n;
  IndexedImage out = screen_img;
  for (std::size_t i = 0; i < n; ++i) out.pixels[i] = screen_img.pixels[(i + offset) % n];
  return out;
}

Compiled CompileEntry(const Entry& e, const RgbImage& drawing) {
  const RgbImage img = e.crop ? Crop(drawing, e.crop->x, e.crop->y, e.crop->w, e.crop->h) : drawing;
  CheckSize(e, img.width, img.height);
  Compiled c;
  const screen::Palette standard = pictures::StandardPalette();
  if (e.own_palette.empty()) {
    c.palette = standard;
    c.image = MapToPalette(img, standard, e.dither);
  } else {
    OwnPalette own = Quantise(img, standard, e.keep, e.dither);
    c.palette = own.palette;
    c.image = std::move(own.image);
    c.files[e.own_palette] = PaletteFile(c.palette);
  }
  if (e.kind == OutputKind::kScreen) {
    c.files[e.output] = PackedScreenFile(e.wrap ? Unwrapped(c.image, e.at.front()) : c.image);
  } else {
    c.files[e.output] = PackedImageFile(c.image);
  }
  return c;
}

std::vector<Compiled> CompileAll(const Manifest& m, const std::string& source_dir) {
  std::vector<Compiled> out;
  for (const Entry& e : m.entries) {
    try {
      out.push_back(CompileEntry(e, ReadDrawing(source_dir + "/" + e.source, e.frame)));
    } catch (const std::exception& ex) {
      throw std::runtime_error(e.output + ": " + ex.what());
    }
  }
  for (std::size_t i = 0; i < m.entries.size(); ++i) {
    const Entry& e = m.entries[i];
    if (e.over.empty()) continue;
    std::size_t b = 0;
    while (m.entries[b].output != e.over) ++b;
    CheckOver(m, e, out[i].image.width, out[i].image.height, out[b].image.width, out[b].image.height);
  }
  return out;
}

}  // namespace tools
