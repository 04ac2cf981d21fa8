// The card-level and voice modules: the card's start values, bringing the
// card up at program start (BLASTER, card and line checks, voice component,
// FM chip), speech through the card, and shutting it down at the end.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace sound {

// Module start of the card module: SbBase 220h, SbIrq 7, no voice component.
void InitSoundCard();
// Module start of the voice module.
void InitVoice();
// Reads the BLASTER variable into SbBase and SbIrq.
void ParseBlaster();
// Plays a whole voice file image and returns when it has ended; false when
// nothing was played (no card, no data, or data the component refuses). An
// empty span with no data pointer is the nil pointer.
bool PlayVoice(std::span<const std::uint8_t> buf);
// The whole file in one new heap block (free it with platform::FreeMem(p,
// size)), or nil with size 0: a file that cannot be opened or sized, is
// 65536 bytes or longer, is larger than the largest free block, or reads short.
std::uint8_t* LoadFileToHeap(const std::string& name, std::uint16_t& size);
// What keeps a voice file image from playing as made (no signature, its
// blocks cut short or not playable); empty when nothing does.
std::string VoiceFileFault(std::span<const std::uint8_t> file);
// The main program's way of speaking a voice file: loaded whole, the sound
// timer reset, played to its end, the block released. Plays nothing when the
// file cannot be loaded; a file that is missing or damaged is reported.
void PlayVoiceFile(const std::string& name);
// Silences the tune device and sets timer channel 0 back to divisor 65536.
void ResetSoundTimer();
// The voice module's exit procedure: the start tick back, the FM chip and the
// voice component shut down, timer channel 0 at divisor 65536.
void VoiceExit();

// The voice component by function number.
std::uint16_t VoiceDriverInit();
std::uint16_t VoiceSpeaker(std::uint16_t on);
std::uint16_t VoiceOutput(std::span<const std::uint8_t> blocks);
std::uint16_t VoiceTerminate();

// The FM check after a CheckCard that gave `flags`: up to 65 more checks
// 10 ms apart while the card answered without its FM chip.
bool FmAnswers(std::uint16_t flags);
// Timer channel 0 at divisor 65536 (mode byte 36h, low 0, high 0).
void SetNormalTimerRate();

}  // namespace sound
