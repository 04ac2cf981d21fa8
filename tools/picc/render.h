// Reading drawings (SVG through librsvg and cairo, or PNG) and writing PNG.
#pragma once

#include <string>

#include "tools/picc/image.h"

namespace tools {

// Renders an SVG at its own size (its width and height in pixels). Elements of
// class "frame" are hidden except those also of class "frame-<frame>".
// Transparent parts come out black.
RgbImage RenderSvg(const std::string& path, const std::string& frame);

// Reads a PNG; transparent parts come out black.
RgbImage ReadPng(const std::string& path);

// Either of the above by the file's ending.
RgbImage ReadDrawing(const std::string& path, const std::string& frame);

void WritePng(const std::string& path, const RgbImage& img);

}  // namespace tools
