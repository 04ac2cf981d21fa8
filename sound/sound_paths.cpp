/*
 * Picks the device for feedback and for tunes from a setting and the shared VoiceReady and MusicFm
 * flags. FeedbackFile expects a path from FeedbackPath; for other paths the name is empty.
 */
#include "sound/sound_paths.h"

#include "sound/sound_state.h"

namespace sound {

SoundPath FeedbackPath(bool human_voice_on) {
  if (!human_voice_on) return SoundPath::kNone;
  return VoiceReady ? SoundPath::kCardVoice : SoundPath::kSpeakerSample;
}

std::string_view FeedbackFile(SoundPath path, bool right) {
  switch (path) {
    case SoundPath::kCardVoice:
      return right ? kRightVoiceFile : kWrongVoiceFile;
    case SoundPath::kSpeakerSample:
      return right ? kRightSampleFile : kWrongSampleFile;
    default:
      return {};
  }
}

SoundPath TunePath(bool sounds_on) {
  if (!sounds_on) return SoundPath::kNone;
  return MusicFm ? SoundPath::kFmChip : SoundPath::kSpeakerTone;
}

}  // namespace sound
