/*
 * Plays notes for sixteen channels on the chip's nine two-operator voices. The entry points share
 * one state object, and a guard refuses a call that arrives while another is running. A note-on
 * picks a voice, keys it off if it is sounding, loads the channel's instrument at the note's
 * velocity, then writes pitch and key-on. FmInit has to come before FmSetInstruments, because
 * setting up the chip also empties the table.
 */
#include "sound/fm_component.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/power_on.h"
#include "sound/card_io.h"

namespace sound {
namespace {

using Record = std::array<std::uint8_t, kFmRecordSize>;

// The component's own instrument: a plain two-operator tone.
constexpr Record kOwnInstrument = {0x01, 0x01, 0x10, 0x00, 0xF2, 0xF2, 0x55, 0x55, 0x00, 0x00, 0x00};

constexpr std::array<std::uint8_t, kFmVoices> kModulator = {0x00, 0x01, 0x02, 0x08, 0x09, 0x0A, 0x10, 0x11, 0x12};

struct Voice {
  bool on = false;
  std::uint8_t channel = 0;
  std::uint8_t note = 0;
  std::uint8_t velocity = 0;
  std::uint32_t age = 0;  // when it last started or stopped
};

struct FmState {
  bool busy = false;
  // The bytes are not owned: they must stay alive while this span is set, as RecordOf reads them
  // at later notes.
  std::span<const std::uint8_t> table;  // empty: own instruments
  std::array<std::uint8_t, kFmChannels> program{};
  std::array<Voice, kFmVoices> voices{};
  std::uint32_t clock = 0;
};
FmState g;

const platform::PowerOnReset kPowerOn(3, "sound/fm_component", [] { g = FmState{}; });

// Marks a call in progress; a second one meets `refused`.
class Call {
 public:
  Call() : refused_(g.busy) { g.busy = true; }
  ~Call() {
    // A refused call must leave the flag alone, as it belongs to the outer call that is still
    // running.
    if (!refused_) g.busy = false;
  }
  Call(const Call&) = delete;
  Call& operator=(const Call&) = delete;
  bool refused() const { return refused_; }

 private:
  bool refused_;
};

// A program past the end of the table gets the component's own instrument. With 43 records (688
// bytes), program 42 ends at 688 and is read; program 43 would end at 704.
Record RecordOf(std::uint8_t program) {
  Record r = kOwnInstrument;
  const std::size_t at = std::size_t{program} * kFmRecordSize;
  if (at + kFmRecordSize <= g.table.size())
    std::copy_n(g.table.begin() + static_cast<std::ptrdiff_t>(at), kFmRecordSize, r.begin());
  return r;
}

// Pitch and key registers are left alone, so FmProgram can use this on a sounding note without
// restarting it.
void LoadInstrument(int v, const Record& r, std::uint8_t velocity) {
  const std::uint8_t mod = kModulator[static_cast<std::size_t>(v)];
  const auto car = static_cast<std::uint8_t>(mod + 3);
  // With this bit set both operators are heard directly, so velocity has to scale both; otherwise
  // the modulator's level shapes the timbre and stays as recorded.
  const bool additive = r[10] & 1;
  FmWriteRegister(static_cast<std::uint8_t>(0x20 + mod), r[0]);
  FmWriteRegister(static_cast<std::uint8_t>(0x20 + car), r[1]);
  FmWriteRegister(static_cast<std::uint8_t>(0x40 + mod), additive ? FmScaledLevel(r[2], velocity) : r[2]);
  FmWriteRegister(static_cast<std::uint8_t>(0x40 + car), FmScaledLevel(r[3], velocity));
  FmWriteRegister(static_cast<std::uint8_t>(0x60 + mod), r[4]);
  FmWriteRegister(static_cast<std::uint8_t>(0x60 + car), r[5]);
  FmWriteRegister(static_cast<std::uint8_t>(0x80 + mod), r[6]);
  FmWriteRegister(static_cast<std::uint8_t>(0x80 + car), r[7]);
  FmWriteRegister(static_cast<std::uint8_t>(0xE0 + mod), r[8]);
  FmWriteRegister(static_cast<std::uint8_t>(0xE0 + car), r[9]);
  FmWriteRegister(static_cast<std::uint8_t>(0xC0 + v), r[10]);
}

// Writes the block and the F-number's top bits again without the key-on bit 20h, so the note fades
// at its own pitch; zeros here would bend the release.
void KeyOff(int v) {
  Voice& voice = g.voices[static_cast<std::size_t>(v)];
  const FmPitch p = FmPitchOfNote(voice.note);
  FmWriteRegister(static_cast<std::uint8_t>(0xB0 + v), static_cast<std::uint8_t>((p.block << 2) | (p.fnum >> 8)));
  voice.on = false;
  voice.age = ++g.clock;
}

void SetUp() {
  FmWriteRegister(0x01, 0x20);  // wave select on
  FmWriteRegister(0x08, 0x00);
  FmWriteRegister(0xBD, 0x00);  // melodic mode
  g.table = {};
  g.program.fill(0);
  for (int v = 0; v < kFmVoices; ++v) {
    FmWriteRegister(static_cast<std::uint8_t>(0xB0 + v), 0);
    LoadInstrument(v, kOwnInstrument, 0);  // silent until a note sets its level
    g.voices[static_cast<std::size_t>(v)] = Voice{};
  }
}

void AllOff() {
  for (int v = 0; v < kFmVoices; ++v) {
    if (g.voices[static_cast<std::size_t>(v)].on) KeyOff(v);
  }
}

// Prefers the voice already playing this note, so a repeat does not take a second one. Otherwise
// one of the two passes finds a voice, so -1 is not returned; equal ages go to the lowest number.
int PickVoice(std::uint8_t channel, std::uint8_t note) {
  int best = -1;
  for (int v = 0; v < kFmVoices; ++v) {
    const Voice& voice = g.voices[static_cast<std::size_t>(v)];
    if (voice.on && voice.channel == channel && voice.note == note) return v;
  }
  // The longest silent voice, else the oldest sounding one.
  for (int pass = 0; pass < 2 && best < 0; ++pass) {
    for (int v = 0; v < kFmVoices; ++v) {
      const Voice& voice = g.voices[static_cast<std::size_t>(v)];
      if (voice.on != (pass == 1)) continue;
      if (best < 0 || voice.age < g.voices[static_cast<std::size_t>(best)].age) best = v;
    }
  }
  return best;
}

}  // namespace

// Takes the lowest block whose F-number fits ten bits, for the finest pitch steps. Note 69 (440
// Hz) gives about 9280 at block 0, 1160 at block 3 and 580 at block 4, so {580, 4}. Notes from 115
// up do not fit even block 7 and share the last return.
FmPitch FmPitchOfNote(std::uint8_t note) {
  const double hz = 440.0 * std::pow(2.0, (static_cast<int>(note) - 69) / 12.0);
  for (std::uint8_t block = 0; block < 8; ++block) {
    const double f = hz * static_cast<double>(1u << (20 - block)) / 49716.0;
    if (f < 1023.5) return {static_cast<std::uint16_t>(std::lround(f)), block};
  }
  return {1023, 7};
}

// The low six bits are attenuation, so they are turned into loudness, scaled and turned back.
// Level 10h at velocity 64: loudness 47, scaled 23, result 28h. Velocity 0 gives 3Fh, the
// quietest.
std::uint8_t FmScaledLevel(std::uint8_t record_level, std::uint8_t velocity) {
  const int loudness = 63 - (record_level & 0x3F);
  const int scaled = loudness * std::min<int>(velocity, 127) / 127;
  return static_cast<std::uint8_t>((record_level & 0xC0) | (63 - scaled));
}

std::uint16_t FmInit() {
  Call call;
  if (call.refused()) return kFmBusy;
  SetUp();
  return kFmOk;
}

std::uint16_t FmSetInstruments(std::span<const std::uint8_t> table) {
  Call call;
  if (call.refused()) return kFmBusy;
  g.table = table;
  g.program.fill(0);
  return kFmOk;
}

std::uint16_t FmAllNotesOff() {
  Call call;
  if (call.refused()) return kFmBusy;
  AllOff();
  return kFmOk;
}

std::uint16_t FmReset() {
  Call call;
  if (call.refused()) return kFmBusy;
  AllOff();
  SetUp();
  return kFmOk;
}

std::uint16_t FmNoteOn(std::uint8_t channel, std::uint8_t note, std::uint8_t velocity) {
  Call call;
  if (call.refused()) return kFmBusy;
  if (channel >= kFmChannels || note > 127) return kFmBadArgument;
  const int v = PickVoice(channel, note);
  Voice& voice = g.voices[static_cast<std::size_t>(v)];
  // The chip starts an envelope when the key bit goes from 0 to 1, so a reused voice must be
  // released first.
  if (voice.on) KeyOff(v);
  if (velocity == 0) return kFmOk;  // a note-on at velocity 0 is a note-off
  LoadInstrument(v, RecordOf(g.program[channel]), velocity);
  const FmPitch p = FmPitchOfNote(note);
  FmWriteRegister(static_cast<std::uint8_t>(0xA0 + v), static_cast<std::uint8_t>(p.fnum & 0xFF));
  FmWriteRegister(static_cast<std::uint8_t>(0xB0 + v),
                  static_cast<std::uint8_t>(0x20 | (p.block << 2) | (p.fnum >> 8)));
  voice = {true, channel, note, velocity, ++g.clock};
  return kFmOk;
}

std::uint16_t FmNoteOff(std::uint8_t channel, std::uint8_t note, std::uint8_t /*velocity*/) {
  Call call;
  if (call.refused()) return kFmBusy;
  if (channel >= kFmChannels) return kFmBadArgument;
  for (int v = 0; v < kFmVoices; ++v) {
    const Voice& voice = g.voices[static_cast<std::size_t>(v)];
    if (voice.on && voice.channel == channel && voice.note == note) KeyOff(v);
  }
  return kFmOk;
}

std::uint16_t FmProgram(std::uint8_t channel, std::uint8_t program) {
  Call call;
  if (call.refused()) return kFmBusy;
  if (channel >= kFmChannels) return kFmBadArgument;
  g.program[channel] = program;
  // Silent voices can be skipped: FmNoteOn loads the channel's instrument at its next note anyway.
  for (int v = 0; v < kFmVoices; ++v) {
    const Voice& voice = g.voices[static_cast<std::size_t>(v)];
    if (voice.on && voice.channel == channel) LoadInstrument(v, RecordOf(program), voice.velocity);
  }
  return kFmOk;
}

void ForgetFmComponent() { g = FmState{}; }

}  // namespace sound
