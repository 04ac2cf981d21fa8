// The music module's device choice: the first command-line parameter, the
// card's port and whether tunes play on the FM chip.
#pragma once

namespace sound {

// Sets SbBase, CardFlags and MusicFm; sets the FM chip up when it is used.
void DetectMusicDevice();

}  // namespace sound
