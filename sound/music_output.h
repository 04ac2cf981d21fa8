// The music module's view of its output device: the FM chip when the device
// choice found one, else the PC speaker.
#pragma once

#include <cstdint>

namespace sound::music_output {

// Chooses the device (the command-line switches, the card scan).
void Detect();
// True when the tunes go to the FM chip.
bool OnFm();
void NoteOn(int channel, std::uint8_t note, std::uint8_t velocity);
void NoteOff(int channel, std::uint8_t note, std::uint8_t velocity);
void Program(int channel, std::uint8_t program);
// All FM notes off and the chip back to its own instruments.
void ShutDown();
void ResetCard();

}  // namespace sound::music_output
