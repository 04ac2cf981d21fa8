// Cairo surfaces of screens, and cairo's own resources held by RAII.
#pragma once

#include <cairo.h>
#include <pango/pangocairo.h>

#include <memory>
#include <string>

#include "atlas/walker.h"

namespace atlas {

struct SurfaceFree {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct ContextFree {
  void operator()(cairo_t* c) const { cairo_destroy(c); }
};
struct LayoutFree {
  void operator()(PangoLayout* l) const { g_object_unref(l); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceFree>;
using Context = std::unique_ptr<cairo_t, ContextFree>;
using Layout = std::unique_ptr<PangoLayout, LayoutFree>;

// The screen through its DAC, 320 x 200.
Surface ScreenSurface(const Shot& shot);

// A part of the screen, in its pixels.
struct ScreenPart {
  int x = 0, y = 0, w = 320, h = 200;
};

// The part of the screen with each pixel made 5 wide and 6 high, so that the
// picture has the 4:3 of a monitor's and its pixels stay sharp at any print size.
Surface SharpScreenSurface(const Shot& shot, ScreenPart part);

// Draws the screen with its top left at (x, y), w x h, with sharp pixels.
void PaintScreen(cairo_t* cr, const Shot& shot, double x, double y, double w, double h);

// Draws the sharp part of the screen w wide at (x, y); gives its height.
double PaintSharpScreen(cairo_t* cr, const Shot& shot, ScreenPart part, double x, double y, double w);

enum class Align {
  kStart,   // each paragraph from its start: Hebrew at the right edge
  kRight,   // the whole text against the right edge
  kCentre,  // each line in the middle
};

// Where the ink of a text falls, relative to where it was set.
struct TextExtent {
  double x, y, w, h;
};

// Sets `text` (UTF-8) in `font` ("David CLM 12"), `width` wide (0: unbounded),
// with its first line's top left at (x, y). Each paragraph runs in the
// direction of its first strong letter. Returns the height it took.
double SetText(cairo_t* cr, const std::string& text, const char* font, double x, double y, double width,
               Align align = Align::kStart);

// The logical extent of the text as SetText would set it.
TextExtent MeasureText(cairo_t* cr, const std::string& text, const char* font, double width, Align align);

}  // namespace atlas
