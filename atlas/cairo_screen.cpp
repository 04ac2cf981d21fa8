/*
 * Turns a captured screen, palette indices in shot.vram with colours in shot.dac, into cairo
 * pixels, and sets Pango text on the same contexts. Both ways of painting start from the 320 x 200
 * surface of ScreenSurface; the sharp one first enlarges it by whole pixels. Measuring and drawing
 * text share MakeLayout, so a measured box agrees with what is then drawn.
 */
#include "atlas/cairo_screen.h"

namespace atlas {

Surface ScreenSurface(const Shot& shot) {
  Surface s(cairo_image_surface_create(CAIRO_FORMAT_RGB24, 320, 200));
  cairo_surface_flush(s.get());
  unsigned char* data = cairo_image_surface_get_data(s.get());
  const int stride = cairo_image_surface_get_stride(s.get());
  // DAC levels have 6 bits; repeating the top two below them spreads 0..63 over the full 0..255:
  // 63 gives 252 | 3 = 255, where a plain shift would stop at 252.
  const auto dac8 = [&shot](std::size_t i) {
    const std::uint8_t c = shot.dac[i];
    return static_cast<std::uint32_t>((c << 2) | (c >> 4));
  };
  for (int y = 0; y < 200; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(data + y * stride);
    for (int x = 0; x < 320; ++x) {
      const std::size_t c = shot.vram[static_cast<std::size_t>(y) * 320 + x] * 3u;
      row[x] = (dac8(c) << 16) | (dac8(c + 1) << 8) | dac8(c + 2);
    }
  }
  // Cairo must be told of pixels written directly, or it may go on using what it had cached.
  cairo_surface_mark_dirty(s.get());
  return s;
}

void PaintScreen(cairo_t* cr, const Shot& shot, double x, double y, double w, double h) {
  const Surface s = ScreenSurface(shot);
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, w / 320.0, h / 200.0);
  // Set after the scale, so that one surface pixel is one unit of the 320 x 200 space. The filter
  // belongs to this source and has to be set after it.
  cairo_set_source_surface(cr, s.get(), 0, 0);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
  cairo_rectangle(cr, 0, 0, 320, 200);
  cairo_fill(cr);
  cairo_restore(cr);
}

namespace {

Layout MakeLayout(cairo_t* cr, const std::string& text, const char* font, double width, Align align) {
  Layout layout(pango_cairo_create_layout(cr));
  PangoFontDescription* desc = pango_font_description_from_string(font);
  pango_layout_set_font_description(layout.get(), desc);
  pango_font_description_free(desc);
  // Pango counts in units of 1/PANGO_SCALE; with no width set, lines break only where the text
  // itself breaks them.
  if (width > 0) {
    pango_layout_set_width(layout.get(), static_cast<int>(width * PANGO_SCALE));
    pango_layout_set_wrap(layout.get(), PANGO_WRAP_WORD);
  }
  // A paragraph takes its direction from its first strong letter, and stands
  // at its start: Hebrew at the right edge.
  pango_layout_set_auto_dir(layout.get(), align != Align::kRight);
  switch (align) {
    case Align::kStart:
    case Align::kRight:
      // Under auto direction Pango swaps left and right for a paragraph that runs against the
      // context's direction, which is how kStart brings Hebrew to the right. kRight has that
      // turned off, so right stays right.
      pango_layout_set_alignment(layout.get(), align == Align::kRight ? PANGO_ALIGN_RIGHT : PANGO_ALIGN_LEFT);
      break;
    case Align::kCentre:
      pango_layout_set_alignment(layout.get(), PANGO_ALIGN_CENTER);
      break;
  }
  pango_layout_set_text(layout.get(), text.c_str(), -1);
  return layout;
}

}  // namespace

Surface SharpScreenSurface(const Shot& shot, ScreenPart part) {
  constexpr int kWide = 5, kHigh = 6;
  const Surface screen = ScreenSurface(shot);
  Surface s(cairo_image_surface_create(CAIRO_FORMAT_RGB24, part.w * kWide, part.h * kHigh));
  const unsigned char* from = cairo_image_surface_get_data(screen.get());
  const int from_stride = cairo_image_surface_get_stride(screen.get());
  cairo_surface_flush(s.get());
  unsigned char* data = cairo_image_surface_get_data(s.get());
  const int stride = cairo_image_surface_get_stride(s.get());
  for (int y = 0; y < part.h * kHigh; ++y) {
    // The part must lie within the 320 x 200 screen, as nothing is clipped here. Integer division
    // repeats the rows: with part.y 10, output rows 12 to 17 read screen row 12.
    const auto* src = reinterpret_cast<const std::uint32_t*>(from + (part.y + y / kHigh) * from_stride) + part.x;
    auto* row = reinterpret_cast<std::uint32_t*>(data + y * stride);
    for (int x = 0; x < part.w * kWide; ++x) row[x] = src[x / kWide];
  }
  cairo_surface_mark_dirty(s.get());
  return s;
}

double PaintSharpScreen(cairo_t* cr, const Shot& shot, ScreenPart part, double x, double y, double w) {
  const Surface s = SharpScreenSurface(shot, part);
  const double pw = cairo_image_surface_get_width(s.get());
  const double ph = cairo_image_surface_get_height(s.get());
  // Keeps the picture's shape: a full screen is 1600 x 1200, so 400 wide gives 300 high.
  const double h = w * ph / pw;
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, w / pw, h / ph);
  cairo_set_source_surface(cr, s.get(), 0, 0);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
  cairo_rectangle(cr, 0, 0, pw, ph);
  cairo_fill(cr);
  cairo_restore(cr);
  return h;
}

double SetText(cairo_t* cr, const std::string& text, const char* font, double x, double y, double width, Align align) {
  const Layout layout = MakeLayout(cr, text, font, width, align);
  int w = 0, h = 0;
  pango_layout_get_size(layout.get(), &w, &h);
  cairo_move_to(cr, x, y);
  pango_cairo_show_layout(cr, layout.get());
  return static_cast<double>(h) / PANGO_SCALE;
}

TextExtent MeasureText(cairo_t* cr, const std::string& text, const char* font, double width, Align align) {
  const Layout layout = MakeLayout(cr, text, font, width, align);
  PangoRectangle ink, logical;
  pango_layout_get_extents(layout.get(), &ink, &logical);
  const auto pt = [](int v) { return static_cast<double>(v) / PANGO_SCALE; };
  return {pt(logical.x), pt(logical.y), pt(logical.width), pt(logical.height)};
}

}  // namespace atlas
