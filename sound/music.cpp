/*
 * Starts and stops the music by hooking MusicTick into the user tick vector and setting the tempo;
 * InitMusic must run before DoneMusic, which restores the vector it saved.
 */
#include "sound/music.h"

#include "platform/interrupts.h"
#include "sound/music_output.h"
#include "sound/sequencer.h"
#include "sound/tunes.h"

namespace sound {

void InitMusic() {
  TMusicState& s = detail::MutableMusicState();
  s.Playing = false;
  music_output::Detect();
  s.Tempo = 1.0;
  SetTempo(s.Tempo);
  s.SavedTick = platform::GetIntVec(platform::kVecUserTick);
  platform::SetIntVec(platform::kVecUserTick, MusicTick);
}

void PlayTune1() { StartTune(BuiltInTune(1)); }
void PlayTune2() { StartTune(BuiltInTune(2)); }
void PlayTune3() { StartTune(BuiltInTune(3)); }

void StopTune() {
  TMusicState& s = detail::MutableMusicState();
  s.Playing = false;
  Silence();
  s.Tempo = 1.0;
  SetTempo(s.Tempo);
}

// The old vector goes back first, so no tick can run MusicTick while the device is being shut
// down.
void DoneMusic() {
  platform::SetIntVec(platform::kVecUserTick, detail::MutableMusicState().SavedTick);
  Silence();
  if (music_output::OnFm()) {
    music_output::ShutDown();
    SetTempo(1.0);
    music_output::ResetCard();
  }
}

}  // namespace sound
