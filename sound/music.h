// The note sequencer as the menus use it.
#pragma once

namespace sound {

void InitMusic();
void PlayTune1();
void PlayTune2();
void PlayTune3();
void StopTune();
void DoneMusic();

}  // namespace sound
