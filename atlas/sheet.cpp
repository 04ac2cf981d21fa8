/*
 * Lays a chapter's screens out four to a row on a grey image, each 320 by 200 with its folder and
 * label beneath, and writes the whole as a PNG.
 */
#include "atlas/sheet.h"

#include <stdexcept>

#include "atlas/cairo_screen.h"

namespace atlas {

namespace {
constexpr int kColumns = 4;
constexpr int kGap = 8;
constexpr int kLabel = 18;
}  // namespace

void WriteSheet(const ChapterPages& chapter, const std::string& path) {
  const int n = static_cast<int>(chapter.pages.size());
  const int rows = (n + kColumns - 1) / kColumns;
  const int width = kGap + kColumns * (320 + kGap);
  // Five screens make two rows and 8 + 2 * 226 = 460 pixels of height. A chapter without screens
  // still gets the height of one row, so the image is never just a gap high.
  const int height = kGap + std::max(rows, 1) * (200 + kLabel + kGap);
  Surface sheet(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height));
  Context cr(cairo_create(sheet.get()));
  cairo_set_source_rgb(cr.get(), 0.85, 0.85, 0.85);
  cairo_paint(cr.get());
  for (int i = 0; i < n; ++i) {
    const Page& p = chapter.pages[static_cast<std::size_t>(i)];
    const double x = kGap + (i % kColumns) * (320 + kGap);
    const double y = kGap + (i / kColumns) * (200 + kLabel + kGap);
    PaintScreen(cr.get(), p.shot, x, y, 320, 200);
    cairo_set_source_rgb(cr.get(), 0, 0, 0);
    SetText(cr.get(), chapter.folder + "/" + p.label, "DejaVu Sans 10", x, y + 201, 0);
  }
  cairo_surface_flush(sheet.get());
  if (cairo_surface_write_to_png(sheet.get(), path.c_str()) != CAIRO_STATUS_SUCCESS) {
    throw std::runtime_error(path + ": cannot be written");
  }
}

}  // namespace atlas
