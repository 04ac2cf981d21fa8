// Who plays what: the device behind each of the program's sounds.
#pragma once

#include <string_view>

namespace sound {

inline constexpr std::string_view kRightVoiceFile = "tov.voc";
inline constexpr std::string_view kWrongVoiceFile = "taut.voc";
inline constexpr std::string_view kRightSampleFile = "vt4.pcd";
inline constexpr std::string_view kWrongSampleFile = "vt6.dts";

enum class SoundPath { kNone, kCardVoice, kSpeakerSample, kFmChip, kSpeakerTone };

// Spoken feedback under the human-voice setting.
SoundPath FeedbackPath(bool human_voice_on);
// The file of spoken feedback for an answer on `path`.
std::string_view FeedbackFile(SoundPath path, bool right);
// Tunes under the sounds setting.
SoundPath TunePath(bool sounds_on);

}  // namespace sound
