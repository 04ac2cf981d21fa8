/*
 * Brings drawings in as plain RGB and writes RGB out as PNG, with cairo surfaces in between.
 * ReadDrawing picks the reader by the file's ending; both readers paint onto a 32-bit surface that
 * starts out transparent, and FromSurface takes the colours from it. The cairo and librsvg objects
 * are held by unique_ptr, so they are released when an error is thrown.
 */
#include "tools/picc/render.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <cmath>
#include <memory>
#include <stdexcept>

namespace tools {

namespace {

struct SurfaceFree {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct ContextFree {
  void operator()(cairo_t* c) const { cairo_destroy(c); }
};
struct ObjectFree {
  void operator()(void* o) const { g_object_unref(o); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceFree>;
using Context = std::unique_ptr<cairo_t, ContextFree>;

// Premultiplied ARGB composited over black is the premultiplied colour itself.
RgbImage FromSurface(cairo_surface_t* s) {
  // Drawing still pending must reach the memory before it is read directly.
  cairo_surface_flush(s);
  RgbImage img{cairo_image_surface_get_width(s), cairo_image_surface_get_height(s), {}};
  img.rgb.resize(static_cast<std::size_t>(img.width) * img.height * 3);
  const unsigned char* data = cairo_image_surface_get_data(s);
  const int stride = cairo_image_surface_get_stride(s);
  for (int y = 0; y < img.height; ++y) {
    // Rows are stride bytes apart, a distance cairo chooses, so the row start is not worked out
    // from the width.
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
    for (int x = 0; x < img.width; ++x) {
      // Each pixel is one native 32-bit word with alpha on top, so the shifts hold for either byte
      // order. Half-transparent white is stored as 0x80808080 and comes out as the grey 128, 128,
      // 128.
      const std::uint32_t p = row[x];
      std::uint8_t* d = img.rgb.data() + (static_cast<std::size_t>(y) * img.width + x) * 3;
      d[0] = static_cast<std::uint8_t>(p >> 16);
      d[1] = static_cast<std::uint8_t>(p >> 8);
      d[2] = static_cast<std::uint8_t>(p);
    }
  }
  return img;
}

}  // namespace

RgbImage RenderSvg(const std::string& path, const std::string& frame) {
  GError* err = nullptr;
  std::unique_ptr<RsvgHandle, ObjectFree> h(rsvg_handle_new_from_file(path.c_str(), &err));
  if (!h) {
    // The message lives inside the error, so it is copied before the error is freed.
    std::string msg = err ? err->message : "unknown error";
    if (err) g_error_free(err);
    throw std::runtime_error(path + ": " + msg);
  }
  // Both rules are !important and equally specific, so the later one wins. With frame "2" an
  // element of classes "frame" and "frame-2" shows, and the other frames stay hidden; with no
  // frame named, all of them are hidden.
  std::string css = ".frame { display: none !important; }";
  if (!frame.empty()) css += " .frame-" + frame + " { display: inline !important; }";
  if (!rsvg_handle_set_stylesheet(h.get(), reinterpret_cast<const guint8*>(css.data()), css.size(), &err)) {
    std::string msg = err ? err->message : "stylesheet refused";
    if (err) g_error_free(err);
    throw std::runtime_error(path + ": " + msg);
  }
  gdouble w = 0;
  gdouble hgt = 0;
  if (!rsvg_handle_get_intrinsic_size_in_pixels(h.get(), &w, &hgt) || w < 1 || hgt < 1) {
    throw std::runtime_error(path + ": the drawing needs a width and height in pixels");
  }
  // Rounded to whole pixels, so 99.6 becomes 100. The viewport below takes the rounded size, so
  // the drawing is fitted to the surface.
  const int iw = static_cast<int>(std::lround(w));
  const int ih = static_cast<int>(std::lround(hgt));
  Surface s(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, iw, ih));
  Context cr(cairo_create(s.get()));
  const RsvgRectangle viewport{0, 0, static_cast<double>(iw), static_cast<double>(ih)};
  if (!rsvg_handle_render_document(h.get(), cr.get(), &viewport, &err)) {
    std::string msg = err ? err->message : "cannot render";
    if (err) g_error_free(err);
    throw std::runtime_error(path + ": " + msg);
  }
  return FromSurface(s.get());
}

RgbImage ReadPng(const std::string& path) {
  // cairo gives a surface object even when reading fails, so the status is tested and not the
  // pointer.
  Surface png(cairo_image_surface_create_from_png(path.c_str()));
  if (cairo_surface_status(png.get()) != CAIRO_STATUS_SUCCESS) throw std::runtime_error(path + ": cannot read PNG");
  const int w = cairo_image_surface_get_width(png.get());
  const int h = cairo_image_surface_get_height(png.get());
  // A PNG may load in another pixel format. Painting it onto an ARGB32 surface gives FromSurface
  // the words it expects.
  Surface s(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h));
  Context cr(cairo_create(s.get()));
  cairo_set_source_surface(cr.get(), png.get(), 0, 0);
  cairo_paint(cr.get());
  return FromSurface(s.get());
}

RgbImage ReadDrawing(const std::string& path, const std::string& frame) {
  // The case counts: a name ending in ".SVG" is refused.
  auto ends = [&](const char* e) {
    const std::string ext(e);
    return path.size() >= ext.size() && path.compare(path.size() - ext.size(), ext.size(), ext) == 0;
  };
  if (ends(".svg")) return RenderSvg(path, frame);
  if (ends(".png")) {
    // Frames are picked by class in a stylesheet, which only an SVG has, so a frame named for a
    // PNG is an error and not ignored.
    if (!frame.empty()) throw std::runtime_error(path + ": a PNG has no frames");
    return ReadPng(path);
  }
  throw std::runtime_error(path + ": a drawing is an .svg or a .png file");
}

void WritePng(const std::string& path, const RgbImage& img) {
  // RGB24 also uses 32-bit words but ignores the top byte, so no alpha needs to be set.
  Surface s(cairo_image_surface_create(CAIRO_FORMAT_RGB24, img.width, img.height));
  cairo_surface_flush(s.get());
  unsigned char* data = cairo_image_surface_get_data(s.get());
  const int stride = cairo_image_surface_get_stride(s.get());
  for (int y = 0; y < img.height; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
    for (int x = 0; x < img.width; ++x) {
      const std::uint8_t* p = img.At(x, y);
      row[x] = (std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2];
    }
  }
  // Tells cairo that the pixels were changed behind its back, before it reads them for the PNG.
  cairo_surface_mark_dirty(s.get());
  if (cairo_surface_write_to_png(s.get(), path.c_str()) != CAIRO_STATUS_SUCCESS) {
    throw std::runtime_error("cannot write " + path);
  }
}

}  // namespace tools
