/*
 * Passes the music module's notes to the FM component, narrowing channels to bytes and dropping
 * the status codes. The note calls don't consult OnFm, so choosing between chip and speaker is up
 * to the caller.
 */
#include "sound/music_output.h"

#include "sound/card_check.h"
#include "sound/fm_component.h"
#include "sound/music_device.h"
#include "sound/sound_state.h"

namespace sound::music_output {

void Detect() { DetectMusicDevice(); }
bool OnFm() { return MusicFm; }
void NoteOn(int channel, std::uint8_t note, std::uint8_t velocity) {
  FmNoteOn(static_cast<std::uint8_t>(channel), note, velocity);
}
void NoteOff(int channel, std::uint8_t note, std::uint8_t velocity) {
  FmNoteOff(static_cast<std::uint8_t>(channel), note, velocity);
}
void Program(int channel, std::uint8_t program) { FmProgram(static_cast<std::uint8_t>(channel), program); }
void ShutDown() {
  FmAllNotesOff();
  FmReset();
}
void ResetCard() { ResetDsp(); }

}  // namespace sound::music_output
