// The note sequencer: up to four channels of notes, rests and commands,
// advanced once per timer tick by the handler on interrupt 1Ch.
#pragma once

#include <array>
#include <cstdint>

#include "platform/interrupts.h"
#include "sound/tune.h"

namespace sound {

inline constexpr std::uint8_t kResting = 0xFF;

struct TChannelState {
  std::array<TNoteEntry, kMaxEntries> Entries{};
  std::uint16_t Length = 0;
  // 1-based current entry, 0 before the first tick; wide enough for a
  // channel of 256 entries to reach its last one.
  std::uint16_t Pos = 0;
  std::uint8_t Remaining = 0;
  std::uint8_t Note = 0;
  std::int8_t Transpose = 0;
  std::uint8_t Velocity = 64;
  std::array<std::int8_t, 12> Accidental{};
};

struct TMusicState {
  std::array<TChannelState, kMaxChannels> Channel{};
  std::uint8_t Channels = 0;
  double Tempo = 1.0;
  volatile bool Playing = false;
  platform::InterruptHandler SavedTick = nullptr;
};

// The module's state, for reading.
const TMusicState& MusicState();

// Timer channel 0 at `tempo` times the normal tick rate.
void SetTempo(double tempo);
// Loads a tune record and starts it on the next tick.
void StartTune(const TTune& tune);
// One tick of every played channel.
void SequencerStep();
// Sounds the channel's current note.
void StartNote(int ch);
// Every channel's note off.
void Silence();
// The interrupt 1Ch handler.
void MusicTick();

namespace detail {
TMusicState& MutableMusicState();
}

}  // namespace sound
