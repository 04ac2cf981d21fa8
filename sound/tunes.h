// The three tunes built into the program.
#pragma once

#include "sound/tune.h"

namespace sound {

// Tune 1 (title screen), 2 (main menu) or 3 (learning menu).
const TTune& BuiltInTune(int number);

}  // namespace sound
