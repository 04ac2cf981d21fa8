/*
 * Steps a tune's channels through their entries. StartTune copies the tune into the shared state,
 * rewinds the channels and sets the timer rate; after that each MusicTick advances every active
 * channel by one step, running commands on the way to the next note or rest. Notes go to the FM
 * chip, or else to the speaker, which plays the first channel only.
 */
#include "sound/sequencer.h"

#include <algorithm>

#include "platform/ports.h"
#include "platform/power_on.h"
#include "sound/music_output.h"
#include "sound/note_frequency.h"
#include "sound/speaker_tone.h"

namespace sound {
namespace {

TMusicState g_music;

const platform::PowerOnValues kPowerOn(3, "sound/sequencer", g_music);

void RunCommand(int ch, TChannelState& c, TNoteEntry e) {
  switch (e.Code) {
    case kCodeTranspose:
      c.Transpose = static_cast<std::int8_t>(e.Arg);
      break;
    case kCodeFlat:
    case kCodeSharp:
    case kCodeNatural:
      if (e.Arg < 12) c.Accidental[e.Arg] = e.Code == kCodeFlat ? -1 : e.Code == kCodeSharp ? 1 : 0;
      break;
    case kCodeInstrument:
      if (music_output::OnFm()) music_output::Program(ch, e.Arg);
      break;
    case kCodeVelocity:
      c.Velocity = e.Arg;
      break;
    default:
      break;
  }
}

// A rest has a duration like a note, so it must not be skipped as a command that takes no time.
bool IsCommand(TNoteEntry e) { return e.Code >= 0x80 && e.Code != kCodeRest; }

}  // namespace

const TMusicState& MusicState() { return g_music; }
TMusicState& detail::MutableMusicState() { return g_music; }

void SetTempo(double tempo) {
  const std::uint32_t divisor = TempoDivisor(tempo);
  platform::OutPort(0x43, 0x36);
  // The low byte must go first, as 36h announces. A divisor of 65536 leaves two zero bytes, which
  // the timer counts as 65536.
  platform::OutPort(0x40, static_cast<std::uint8_t>(divisor));
  platform::OutPort(0x40, static_cast<std::uint8_t>(divisor >> 8));
}

void StartTune(const TTune& tune) {
  const TuneView view(tune);
  // Tunes keep within four channels of 256 entries; the tables hold no more.
  g_music.Channels = static_cast<std::uint8_t>(std::min(view.Channels(), kMaxChannels));
  const double tempo = view.Tempo();
  g_music.Tempo = tempo > 0 ? tempo : 1.0;
  for (int ch = 0; ch < g_music.Channels; ++ch) {
    TChannelState& c = g_music.Channel[static_cast<std::size_t>(ch)];
    c.Length = static_cast<std::uint16_t>(std::min(view.Length(ch), kMaxEntries));
    for (int i = 0; i < c.Length; ++i) c.Entries[static_cast<std::size_t>(i)] = view.Entry(ch, i);
  }
  if (!music_output::OnFm()) g_music.Channels = 1;
  for (int ch = 0; ch < g_music.Channels; ++ch) {
    TChannelState& c = g_music.Channel[static_cast<std::size_t>(ch)];
    c.Velocity = 64;
    c.Pos = 0;
    c.Remaining = 0;
    c.Note = 0;
    c.Transpose = 0;
    c.Accidental.fill(0);
  }
  SetTempo(g_music.Tempo);
  g_music.Playing = true;
}

void StartNote(int ch) {
  const TChannelState& c = g_music.Channel[static_cast<std::size_t>(ch)];
  if (music_output::OnFm()) {
    music_output::NoteOn(ch, c.Note, c.Velocity);
  } else {
    SpeakerToneOn(NoteFrequency(c.Note));
  }
}

void SequencerStep() {
  const bool fm = music_output::OnFm();
  for (int ch = 0; ch < g_music.Channels; ++ch) {
    TChannelState& c = g_music.Channel[static_cast<std::size_t>(ch)];
    if (c.Remaining > 0) {
      --c.Remaining;
      if (!fm && c.Note != kResting) SpeakerToneOn(NoteFrequency(c.Note));
      continue;
    }
    // The stored note already includes transposition and accidentals, so this matches the note-on
    // even if commands below change them.
    if (c.Pos > 0 && c.Note != kResting && fm) music_output::NoteOff(ch, c.Note, c.Velocity);
    // Past the end the channel starts over at entry 1; transposition, accidentals and velocity
    // carry over from the last pass.
    if (++c.Pos > c.Length) c.Pos = 1;
    while (c.Pos <= kMaxEntries && IsCommand(c.Entries[c.Pos - 1u])) {
      RunCommand(ch, c, c.Entries[c.Pos - 1u]);
      ++c.Pos;
    }
    // A channel that ends in commands is not supported; it is read as a rest.
    const TNoteEntry e = c.Pos <= kMaxEntries ? c.Entries[c.Pos - 1u] : TNoteEntry{kCodeRest, 0};
    // The entry lasts Arg + 1 steps: with 3, three steps count down and the fourth moves on.
    c.Remaining = e.Arg;
    if (e.Code == kCodeRest) {
      c.Note = kResting;
      if (!fm) SpeakerToneOff();
      continue;
    }
    // Accidentals go by pitch class after transposing: code 60 with transpose 2 is 62, class 2, so
    // a sharp on 2 plays 63.
    const auto n = static_cast<std::uint8_t>(e.Code + c.Transpose);
    c.Note = static_cast<std::uint8_t>(n + c.Accidental[n % 12]);
    StartNote(ch);
  }
}

// Leaves Playing as it is, so while that is set the next MusicTick carries on with the tune.
void Silence() {
  if (music_output::OnFm()) {
    for (int ch = 0; ch < kMaxChannels; ++ch) {
      const TChannelState& c = g_music.Channel[static_cast<std::size_t>(ch)];
      music_output::NoteOff(ch, c.Note, c.Velocity);
    }
  } else {
    SpeakerToneOff();
  }
}

void MusicTick() {
  if (g_music.Playing) SequencerStep();
}

}  // namespace sound
