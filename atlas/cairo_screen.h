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

// Draws the screen with its top left at (x, y), w x h, with sharp pixels.
void PaintScreen(cairo_t* cr, const Shot& shot, double x, double y, double w, double h);

// Sets `text` (UTF-8) in `font` ("David CLM 12"), `width` wide (0: unbounded),
// with its first line's top left at (x, y). Each paragraph runs in the
// direction of its first strong letter from its start (Hebrew from the right
// edge); `right` sets the whole text against the right edge instead.
// Returns the height it took.
double SetText(cairo_t* cr, const std::string& text, const char* font, double x, double y, double width, bool right);

}  // namespace atlas
