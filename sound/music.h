// Background tunes for the title screen and the menus.
#pragma once

namespace sound {

// Chooses the device, sets the normal tick rate and hooks the tick.
void InitMusic();
void PlayTune1();
void PlayTune2();
void PlayTune3();
// Stops the tune, silences it, and sets the normal tick rate.
void StopTune();
// Unhooks the tick and shuts the FM chip's notes down.
void DoneMusic();

}  // namespace sound
