// Our FM-music component: 16 MIDI channels on the chip's nine melodic voices,
// instruments from 16-byte records. A call made while another is in progress
// (from the timer tick, say) does nothing and returns kFmBusy.
#pragma once

#include <cstdint>
#include <span>

namespace sound {

inline constexpr std::uint16_t kFmOk = 0;
inline constexpr std::uint16_t kFmBadArgument = 1;
inline constexpr std::uint16_t kFmBusy = 0xFFFF;

inline constexpr int kFmVoices = 9;
inline constexpr int kFmChannels = 16;
inline constexpr std::size_t kFmRecordSize = 16;

// Chip set up, all voices off, melodic mode, the component's own instruments.
std::uint16_t FmInit();
// Program n uses the n-th record of `table`; every channel is set to program 0.
std::uint16_t FmSetInstruments(std::span<const std::uint8_t> table);
std::uint16_t FmAllNotesOff();
// All off, melodic mode, own instruments.
std::uint16_t FmReset();
std::uint16_t FmNoteOn(std::uint8_t channel, std::uint8_t note, std::uint8_t velocity);
std::uint16_t FmNoteOff(std::uint8_t channel, std::uint8_t note, std::uint8_t velocity);
// The channel, its sounding notes included, takes the instrument.
std::uint16_t FmProgram(std::uint8_t channel, std::uint8_t program);

// The F-number and block (octave) of a MIDI note.
struct FmPitch {
  std::uint16_t fnum;
  std::uint8_t block;
};
FmPitch FmPitchOfNote(std::uint8_t note);
// The 40h register byte of an operator at `velocity`: KSL kept, level scaled.
std::uint8_t FmScaledLevel(std::uint8_t record_level, std::uint8_t velocity);

// Drops the component's state without touching the chip (a new machine).
void ForgetFmComponent();

}  // namespace sound
