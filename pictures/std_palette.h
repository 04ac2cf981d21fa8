// The program's standard palette: 16 base colours, 14 ramps of 15 hues and a
// grey in rising brightness, and one ramp of pale tints.
#pragma once

#include "screen/palette.h"

namespace pictures {

// The standard palette as a value (components 0 to 63).
screen::Palette StandardPalette();

// Fills CurPalette with the standard palette and loads it into the DAC.
void MakeStdPalette();

}  // namespace pictures
