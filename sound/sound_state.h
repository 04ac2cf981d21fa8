// State shared by the sound modules: the card's port and line, what answered,
// and which device plays what.
#pragma once

#include <cstdint>

namespace sound {

inline constexpr std::uint16_t kDefaultSbBase = 0x220;
inline constexpr std::uint16_t kDefaultSbIrq = 7;

// Card flags, as CheckCard gives them.
inline constexpr std::uint16_t kCardCms = 1;
inline constexpr std::uint16_t kCardFm = 2;
inline constexpr std::uint16_t kCardDsp = 4;

inline std::uint16_t SbBase = kDefaultSbBase;
inline std::uint16_t SbIrq = kDefaultSbIrq;
inline std::uint16_t CardFlags = 0;
inline bool VoiceReady = false;
inline bool VoiceFm = false;
inline bool MusicFm = false;
// Written by the voice component while it plays; non-zero while playing.
inline std::uint16_t VoiceStatus = 0;

}  // namespace sound
