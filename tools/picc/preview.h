// Pictures of what the program will show.
#pragma once

#include <string>

#include "tools/picc/image.h"
#include "tools/picc/manifest.h"

namespace tools {

// Draws a scene the way the program does: the standard palette, then each
// item in turn (pictures through ShowPicture from `data_dir`, bars and
// rectangles in a palette colour). Gives the screen through the final palette.
RgbImage RenderScene(const Scene& s, const std::string& data_dir, int scale);

}  // namespace tools
