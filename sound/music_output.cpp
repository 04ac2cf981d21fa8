#include "sound/music_output.h"

namespace sound::music_output {

// No card support yet: every tune plays on the speaker.
void Detect() {}
bool OnFm() { return false; }
void NoteOn(int, std::uint8_t, std::uint8_t) {}
void NoteOff(int, std::uint8_t, std::uint8_t) {}
void Program(int, std::uint8_t) {}
void ShutDown() {}

}  // namespace sound::music_output
