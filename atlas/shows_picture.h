// Whether a screen shows a picture, or only text on plain grounds.
#pragma once

#include <vector>

#include "app/geometry.h"
#include "atlas/walker.h"

namespace atlas {

// The rows the key prompt takes at the foot of a screen.
inline constexpr int kPromptTop = 192;

// True when, outside the boxes of its text and the prompt row, more of the
// screen than a frame's lines has colours other than its two grounds.
bool ShowsPicture(const Shot& shot, const std::vector<app::Box>& text);

}  // namespace atlas
