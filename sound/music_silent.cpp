// Until the note sequencer is in, the tunes are silent.
#include "sound/music.h"

namespace sound {

void InitMusic() {}
void PlayTune1() {}
void PlayTune2() {}
void PlayTune3() {}
void StopTune() {}
void DoneMusic() {}

}  // namespace sound
