/*
 * Loads a drawing as 8-bit RGBA and sorts every pixel into a class, giving the encoder its input.
 * The file name's ending selects the loader: librsvg and cairo render an SVG at its own size, and
 * libpng reads anything else. Both loaders deliver rows without gaps and with plain, not
 * premultiplied, colour, so the classification is the same for both. Failures to read or render
 * are thrown with the path in front.
 */
#include "tools/linepic/source_image.h"

#include <cairo.h>
#include <librsvg/rsvg.h>
#include <png.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>

namespace tools::linepic {

namespace {

// Signed components, so that differences from a pixel can go below zero before abs.
struct Rgb {
  int r, g, b;
};

// Standard-palette entries 10, 226 and 164 in 8 bits a component.
constexpr int Expand(int c) { return (c << 2) | (c >> 4); }
// In the order of PixelClass without kSkip: index i is class i + 1. Expand repeats the top bits at
// the bottom, so 63 becomes 255, 47 becomes 190 and 9 becomes 36.
constexpr std::array<Rgb, 3> kClassColours = {{
    {Expand(9), Expand(63), Expand(9)},
    {Expand(63), Expand(47), Expand(0)},
    {Expand(47), Expand(0), Expand(0)},
}};

struct RgbaImage {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;
};

RgbaImage LoadPng(const std::string& path) {
  png_image img{};
  img.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&img, path.c_str())) throw std::runtime_error(path + ": " + img.message);
  // Chosen after the header is read and before the size is computed: libpng then converts grey,
  // palette and 16-bit files to four bytes a pixel, and PNG_IMAGE_SIZE depends on it.
  img.format = PNG_FORMAT_RGBA;
  RgbaImage out;
  out.width = static_cast<int>(img.width);
  out.height = static_cast<int>(img.height);
  out.rgba.resize(PNG_IMAGE_SIZE(img));
  if (!png_image_finish_read(&img, nullptr, out.rgba.data(), 0, nullptr)) {
    // The message lives inside img, so it is copied before the image is freed.
    const std::string msg = img.message;
    png_image_free(&img);
    throw std::runtime_error(path + ": " + msg);
  }
  return out;
}

RgbaImage LoadSvg(const std::string& path) {
  GError* err = nullptr;
  std::unique_ptr<RsvgHandle, decltype(&g_object_unref)> handle(rsvg_handle_new_from_file(path.c_str(), &err),
                                                                &g_object_unref);
  if (!handle) {
    const std::string msg = err ? err->message : "cannot read";
    if (err) g_error_free(err);
    throw std::runtime_error(path + ": " + msg);
  }
  gdouble w = 0, h = 0;
  // An SVG sized in percentages, for instance, has no pixel size of its own and is refused rather
  // than given a guessed one.
  if (!rsvg_handle_get_intrinsic_size_in_pixels(handle.get(), &w, &h))
    throw std::runtime_error(path + ": the picture gives no size in pixels");
  RgbaImage out;
  // The surface needs whole pixels, so 160.4 gives 160, while the viewport below keeps the exact
  // size.
  out.width = static_cast<int>(std::lround(w));
  out.height = static_cast<int>(std::lround(h));
  std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, out.width, out.height), &cairo_surface_destroy);
  std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cr(cairo_create(surface.get()), &cairo_destroy);
  const RsvgRectangle viewport{0, 0, w, h};
  if (!rsvg_handle_render_document(handle.get(), cr.get(), &viewport, &err)) {
    const std::string msg = err ? err->message : "cannot draw";
    if (err) g_error_free(err);
    throw std::runtime_error(path + ": " + msg);
  }
  // Cairo must finish pending drawing before its pixel memory is read directly.
  cairo_surface_flush(surface.get());
  const unsigned char* data = cairo_image_surface_get_data(surface.get());
  // Rows in the surface may be longer than width * 4 bytes, so they are stepped by the stride.
  const int stride = cairo_image_surface_get_stride(surface.get());
  out.rgba.resize(static_cast<std::size_t>(out.width * out.height * 4));
  for (int y = 0; y < out.height; ++y)
    for (int x = 0; x < out.width; ++x) {
      std::uint32_t px;
      // ARGB32 is a 32-bit word in the machine's byte order; reading it whole puts alpha in the
      // top byte on any machine.
      std::memcpy(&px, data + y * stride + x * 4, 4);
      const unsigned a = px >> 24;
      // Undoes cairo's premultiplied alpha with rounding: 64 at alpha 128 gives (16320 + 64) / 128
      // = 128. Alpha 0 has no colour to recover and would divide by zero.
      auto un = [a](unsigned c) { return a == 0 ? 0u : std::min(255u, (c * 255 + a / 2) / a); };
      std::uint8_t* o = &out.rgba[static_cast<std::size_t>((y * out.width + x) * 4)];
      o[0] = static_cast<std::uint8_t>(un((px >> 16) & 0xFF));
      o[1] = static_cast<std::uint8_t>(un((px >> 8) & 0xFF));
      o[2] = static_cast<std::uint8_t>(un(px & 0xFF));
      o[3] = static_cast<std::uint8_t>(a);
    }
  return out;
}

}  // namespace

PixelClass ClassifyPixel(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
  // Alpha 127 is skipped and 128 is drawn; from there on alpha plays no part.
  if (a < 128) return PixelClass::kSkip;
  int best = 0, best_d = 1 << 30;
  for (int i = 0; i < 3; ++i) {
    const Rgb& c = kClassColours[static_cast<std::size_t>(i)];
    // The distance is the largest difference of any one component. Yellow (255, 255, 0) is 219
    // from green, 65 from orange and 255 from red, so it becomes orange. On a tie the earlier
    // colour stays.
    const int d = std::max({std::abs(c.r - r), std::abs(c.g - g), std::abs(c.b - b)});
    if (d < best_d) best = i, best_d = d;
  }
  return static_cast<PixelClass>(best + 1);
}

ClassImage LoadSourcePicture(const std::string& path) {
  // The match is case-sensitive: a name ending in .SVG goes to the PNG loader.
  const bool svg = path.size() >= 4 && path.compare(path.size() - 4, 4, ".svg") == 0;
  const RgbaImage src = svg ? LoadSvg(path) : LoadPng(path);
  ClassImage img;
  img.width = src.width;
  img.height = src.height;
  img.pixels.reserve(static_cast<std::size_t>(src.width * src.height));
  for (std::size_t i = 0; i < src.rgba.size(); i += 4)
    img.pixels.push_back(ClassifyPixel(src.rgba[i], src.rgba[i + 1], src.rgba[i + 2], src.rgba[i + 3]));
  return img;
}

}  // namespace tools::linepic
