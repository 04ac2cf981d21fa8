// iconc SVG OUT-PREFIX SIZE...: the program's icon drawn at each size, as
// OUT-PREFIX-SIZE.png (square, transparent round the picture).
#include <cairo.h>
#include <librsvg/rsvg.h>

#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>

namespace {

// One deleter for three kinds of handle: unique_ptr calls the overload that fits its pointer type.
struct ObjectFree {
  void operator()(RsvgHandle* h) const { g_object_unref(h); }
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
  void operator()(cairo_t* c) const { cairo_destroy(c); }
};

bool Draw(RsvgHandle* svg, int size, const std::string& out) {
  std::unique_ptr<cairo_surface_t, ObjectFree> surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size));
  // Declared after the surface, so the context is destroyed first.
  std::unique_ptr<cairo_t, ObjectFree> cr(cairo_create(surface.get()));
  // librsvg fits the drawing into this square and keeps its proportions; what it leaves uncovered
  // stays transparent, as a new ARGB32 surface is.
  const RsvgRectangle viewport{0, 0, static_cast<double>(size), static_cast<double>(size)};
  GError* err = nullptr;
  if (!rsvg_handle_render_document(svg, cr.get(), &viewport, &err)) {
    std::cerr << "iconc: " << (err ? err->message : "cannot draw") << "\n";
    if (err) g_error_free(err);
    return false;
  }
  // Finishes pending drawing before the pixels are read for the PNG.
  cairo_surface_flush(surface.get());
  if (cairo_surface_write_to_png(surface.get(), out.c_str()) != CAIRO_STATUS_SUCCESS) {
    std::cerr << "iconc: cannot write " << out << "\n";
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::cerr << "usage: iconc SVG OUT-PREFIX SIZE...\n";
    return 2;
  }
  GError* err = nullptr;
  std::unique_ptr<RsvgHandle, ObjectFree> svg(rsvg_handle_new_from_file(argv[1], &err));
  if (!svg) {
    std::cerr << "iconc: " << argv[1] << ": " << (err ? err->message : "cannot read") << "\n";
    if (err) g_error_free(err);
    return 1;
  }
  for (int i = 3; i < argc; ++i) {
    // atoi gives 0 for text that is not a number, which the range test refuses.
    const int size = std::atoi(argv[i]);
    if (size < 1 || size > 1024) {
      std::cerr << "iconc: not a size: " << argv[i] << "\n";
      return 2;
    }
    // The prefix "icon" and size 48 give icon-48.png. The first failure ends the run, and files
    // already written for earlier sizes stay.
    if (!Draw(svg.get(), size, std::string(argv[2]) + "-" + std::to_string(size) + ".png")) return 1;
  }
  return 0;
}
