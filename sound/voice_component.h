// Our digitized-voice component: called by function number, it plays the
// data blocks of a Creative Voice File in the background through the DSP,
// one DMA transfer at a time, moving on from the card's interrupt.
#pragma once

#include <cstdint>
#include <span>

namespace sound {

enum VoiceFunction : std::uint16_t {
  kVoiceVersion = 0,
  kVoiceSetPort = 1,  // value: base port
  kVoiceSetIrq = 2,   // value: interrupt line
  kVoiceInit = 3,
  kVoiceSetSpeaker = 4,  // value: 1 on, 0 off
  kVoiceStatusWord = 5,  // status: the word written while playing
  kVoiceOutput = 6,      // data: from the first data block on
  kVoiceStop = 8,
  kVoiceTerminate = 9,
};

// Results; 0 is success.
inline constexpr std::uint16_t kVoiceOk = 0;
inline constexpr std::uint16_t kVoiceNoCard = 1;    // the DSP did not answer its reset
inline constexpr std::uint16_t kVoiceBadLine = 2;   // no such interrupt line
inline constexpr std::uint16_t kVoiceNotReady = 3;  // not initialised
inline constexpr std::uint16_t kVoiceBadData = 4;   // blocks it cannot play
inline constexpr std::uint16_t kVoiceBusy = 5;      // still playing
inline constexpr std::uint16_t kVoiceNotLoaded = 0xFFFE;
inline constexpr std::uint16_t kVoiceUnknownFunction = 0xFFFF;

inline constexpr std::uint16_t kVoiceComponentVersion = 0x0100;

struct VoiceArgs {
  std::uint16_t value = 0;
  std::span<const std::uint8_t> data;
  std::uint16_t* status = nullptr;
};

// Makes the component present (as loading it into memory does) / absent.
void LoadVoiceComponent();
void UnloadVoiceComponent();
bool VoiceComponentLoaded();
// Drops the component's state without touching the card (a new machine).
void ForgetVoiceComponent();

std::uint16_t CallVoiceComponent(std::uint16_t function, const VoiceArgs& args = {});

}  // namespace sound
