/*
 * Chooses colours for a drawing around a set of palette entries that must stay. Quantise hands
 * libimagequant the kept colours as fixed ones, lets it pick the rest and map the pixels, and then
 * renumbers the result, since the library's order is not that of the palette. The small deleters
 * release the library's objects when an exception cuts the work short.
 */
#include "tools/picc/quantise.h"

#include <libimagequant.h>

#include <memory>
#include <stdexcept>
#include <vector>

namespace tools {

namespace {

struct AttrFree {
  void operator()(liq_attr* a) const { liq_attr_destroy(a); }
};
struct ImageFree {
  void operator()(liq_image* i) const { liq_image_destroy(i); }
};
struct ResultFree {
  void operator()(liq_result* r) const { liq_result_destroy(r); }
};

}  // namespace

OwnPalette Quantise(const RgbImage& img, const screen::Palette& base, const std::set<int>& keep, double dither) {
  for (int k : keep) {
    if (k < 0 || k > 255) throw std::runtime_error("kept palette entry out of range");
  }
  std::vector<int> free_entries;
  for (int i = 0; i < 256; ++i) {
    if (!keep.count(i)) free_entries.push_back(i);
  }
  // The kept colours, each once (libimagequant keeps them exactly).
  std::vector<liq_color> fixed;
  // Colours are compared and handed over in their 8-bit form, the same one the drawing uses.
  auto shown = [&](int i) {
    return liq_color{Dac8(base[static_cast<std::size_t>(i) * 3]), Dac8(base[static_cast<std::size_t>(i) * 3 + 1]),
                     Dac8(base[static_cast<std::size_t>(i) * 3 + 2]), 255};
  };
  auto same = [](const liq_color& a, const liq_color& b) { return a.r == b.r && a.g == b.g && a.b == b.b; };
  for (int k : keep) {
    const liq_color c = shown(k);
    bool seen = false;
    for (const liq_color& f : fixed) seen = seen || same(f, c);
    if (!seen) fixed.push_back(c);
  }
  // Kept entries of equal colour count once. With 16 kept entries, two of them alike, this is 15 +
  // 240 = 255.
  const int max_colours = static_cast<int>(fixed.size() + free_entries.size());
  if (max_colours > 256 || max_colours < 2) throw std::runtime_error("no room for an own palette");

  // The library reads these pixels through the pointer it is given, so rgba is declared before the
  // image and outlives it.
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(img.width) * img.height * 4);
  for (std::size_t i = 0; i < static_cast<std::size_t>(img.width) * img.height; ++i) {
    rgba[i * 4] = img.rgb[i * 3];
    rgba[i * 4 + 1] = img.rgb[i * 3 + 1];
    rgba[i * 4 + 2] = img.rgb[i * 3 + 2];
    rgba[i * 4 + 3] = 255;
  }
  std::unique_ptr<liq_attr, AttrFree> attr(liq_attr_create());
  liq_set_max_colors(attr.get(), max_colours);
  liq_set_min_posterization(attr.get(), 2);  // the DAC has six bits a component
  liq_set_speed(attr.get(), 1);
  std::unique_ptr<liq_image, ImageFree> image(liq_image_create_rgba(attr.get(), rgba.data(), img.width, img.height, 0));
  if (!image) throw std::runtime_error("libimagequant refused the image");
  for (const liq_color& c : fixed) liq_image_add_fixed_color(image.get(), c);
  liq_result* raw = nullptr;
  if (liq_image_quantize(image.get(), attr.get(), &raw) != LIQ_OK) throw std::runtime_error("quantising failed");
  std::unique_ptr<liq_result, ResultFree> result(raw);
  liq_set_dithering_level(result.get(), static_cast<float>(dither));
  std::vector<std::uint8_t> remapped(static_cast<std::size_t>(img.width) * img.height);
  if (liq_write_remapped_image(result.get(), image.get(), remapped.data(), remapped.size()) != LIQ_OK) {
    throw std::runtime_error("remapping failed");
  }
  // Taken after the remapping, which may still adjust the palette; the pointer belongs to result
  // and must not outlive it.
  const liq_palette* lp = liq_get_palette(result.get());

  // libimagequant puts the kept colours where it likes: move each to its
  // entry, and the chosen colours into the free entries in order.
  OwnPalette out;
  // Starting from base leaves the kept entries untouched, and also the free ones that get no
  // colour.
  out.palette = base;
  std::vector<int> to_entry(lp->count, -1);
  std::size_t next_free = 0;
  for (unsigned i = 0; i < lp->count; ++i) {
    const liq_color c = lp->entries[i];
    // A colour shared by several kept entries goes to the lowest, as the set is in rising order.
    for (int k : keep) {
      if (same(shown(k), c)) {
        to_entry[i] = k;
        break;
      }
    }
    if (to_entry[i] >= 0) continue;
    // Guards the index below in case the library returns more new colours than there are free
    // entries.
    if (next_free >= free_entries.size()) throw std::runtime_error("more colours than free entries");
    const int e = free_entries[next_free++];
    to_entry[i] = e;
    // Back to the 6 bits a palette stores. Dac6 undoes Dac8: 32 is shown as 130, and 130 gives
    // (8190 + 127) / 255 = 32.
    out.palette[static_cast<std::size_t>(e) * 3] = Dac6(c.r);
    out.palette[static_cast<std::size_t>(e) * 3 + 1] = Dac6(c.g);
    out.palette[static_cast<std::size_t>(e) * 3 + 2] = Dac6(c.b);
  }
  out.image = IndexedImage{img.width, img.height, std::move(remapped)};
  // The pixels still hold the library's numbers; to_entry turns them into palette entries.
  for (std::uint8_t& p : out.image.pixels) p = static_cast<std::uint8_t>(to_entry[p]);
  return out;
}

}  // namespace tools
