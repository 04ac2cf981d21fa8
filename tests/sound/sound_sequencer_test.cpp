/*
 * Runs the sequencer on an emulated PC and judges it by what reaches the hardware: timer divisors,
 * speaker bits, FM registers and port writes. Start builds a new machine and calls InitMusic,
 * StartTune or a PlayTune call supplies the notes, and Tick moves the clock one timer interrupt at
 * a time, which is what makes the tune advance. MusicState is read where the hardware can't show a
 * position or a pending count. The usual order is start, tick, StopTune, DoneMusic, so that
 * looping tests release the tick vector before the next machine replaces this one.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/interrupts.h"
#include "platform/ports.h"
#include "platform/sound_card.h"
#include "sound/fm_component.h"
#include "sound/instruments.h"
#include "sound/music.h"
#include "sound/note_frequency.h"
#include "sound/sequencer.h"
#include "sound/sound_state.h"
#include "sound/speaker_tone.h"
#include "sound/tune.h"
#include "sound/tunes.h"
#include "tests/test_machine.h"

namespace {

using namespace sound;

// The default machine plays through FM, so the /S argument alone is what moves the music to the
// speaker here.
platform::MachineConfig Speaker() {
  platform::MachineConfig cfg;
  cfg.args = {"/S"};
  return cfg;
}

platform::MachineConfig NoCard() {
  platform::MachineConfig cfg;
  cfg.sound_card.present = false;
  return cfg;
}

platform::MachineConfig WithFm() { return {}; }

class Sequencer : public ::testing::Test {
 protected:
  // emplace destroys the machine of the previous case, so a loop may call this repeatedly.
  // InitMusic has to come second because it hooks a vector of the new machine.
  void Start(platform::MachineConfig cfg) {
    tm_.emplace(std::move(cfg));
    InitMusic();
  }
  platform::Machine& m() { return tm_->machine(); }
  // Runs the clock to the next timer tick and serves it.
  void Tick(int n = 1) {
    for (int i = 0; i < n; ++i) m().AdvanceTo(m().pit.NextEventNs());
  }
  // Bit 0 of port 61h gates timer channel 2 and bit 1 lets its output through to the speaker, so a
  // tone needs both.
  bool SpeakerSounding() { return (m().speaker.value & 3) == 3; }
  std::uint32_t SpeakerHz() { return kTimerInputHz / m().pit.ch[2].divisor; }
  // The FM voices whose key-on bit is set, as (F-number, block).
  std::vector<FmPitch> KeyedVoices() {
    std::vector<FmPitch> v;
    for (int i = 0; i < kFmVoices; ++i) {
      const std::uint8_t b0 = m().sound_card->fm.Register(static_cast<std::uint8_t>(0xB0 + i));
      if (b0 & 0x20) {
        const std::uint8_t a0 = m().sound_card->fm.Register(static_cast<std::uint8_t>(0xA0 + i));
        // The 10-bit F-number is split: its low byte is in A0h+i and its top two bits are bits 0-1
        // of B0h+i, below the block in bits 2-4. With B0h = 31h and A0h = 6Bh the voice is keyed,
        // in block 4, with F-number 16Bh.
        v.push_back({static_cast<std::uint16_t>(((b0 & 3) << 8) | a0), static_cast<std::uint8_t>((b0 >> 2) & 7)});
      }
    }
    return v;
  }
  // Looks a voice up by pitch, so that tests need not assume which voice the driver gives a note.
  // The result is -1 when no keyed voice matches.
  int KeyedVoiceOf(std::uint8_t note) {
    const FmPitch p = FmPitchOfNote(note);
    for (int i = 0; i < kFmVoices; ++i) {
      const std::uint8_t b0 = m().sound_card->fm.Register(static_cast<std::uint8_t>(0xB0 + i));
      const std::uint8_t a0 = m().sound_card->fm.Register(static_cast<std::uint8_t>(0xA0 + i));
      if ((b0 & 0x20) && a0 == (p.fnum & 0xFF) && ((b0 >> 2) & 7) == p.block) return i;
    }
    return -1;
  }
  // Key-on writes (B0h-B8h with bit 5) seen in the port trace.
  int KeyOnWrites() {
    int n = 0;
    std::uint8_t reg = 0;
    for (const platform::PortWrite& w : m().ports.Trace()) {
      // The card takes a register number on base+8 and its data on base+9, so a data write means
      // something only together with the last number selected.
      if (w.port == SbBase + 8) reg = w.value;
      if (w.port == SbBase + 9 && reg >= 0xB0 && reg <= 0xB8 && (w.value & 0x20)) ++n;
    }
    return n;
  }
  std::optional<testing_support::TestMachine> tm_;
};

// One channel on the speaker: the note sounding after each tick (0 = silent).
TEST_F(Sequencer, SpeakerNotesRestsAndCommandsTickByTick) {
  struct Case {
    const char* name;
    const char* channel;
    std::vector<int> notes;  // NoteFrequency of these after ticks 1, 2, ...
  };
  // A duration of n lasts n + 1 ticks. In the second case the list wraps and runs "transpose 12"
  // again, yet 48 still gives 60 and not 72: a transposition replaces the previous one. In the
  // third, 50 + 24 = 74 has pitch class 2 and is raised to 75, while 51 + 24 = 75 has pitch class
  // 3 and stays.
  const Case cases[] = {
      {"duration 0 lasts one tick, the list repeats", "60/0, 62/1, rest/0", {60, 62, 62, 0, 60, 62}},
      {"commands take no time", "velocity 9, transpose 12, 48/0, instrument 3, 50/1, 52/0", {60, 62, 62, 64, 60}},
      {"transpose 24 and a sharp on pitch class 2", "transpose 24, sharp 2, 50/0, 51/0", {75, 75}},
      {"flat and natural", "flat 4, 52/0, 53/0, natural 4, 52/0", {51, 53, 52}},
      {"negative transpose", "transpose -12, 60/0, transpose 0, 60/0", {48, 60}},
      {"a rest first", "rest/1, 57/0", {0, 0, 57, 0, 0, 57}},
  };
  for (const Case& c : cases) {
    Start(Speaker());
    StartTune(MakeTune(2.0, {ParseChannel(c.channel)}));
    for (std::size_t i = 0; i < c.notes.size(); ++i) {
      Tick();
      if (c.notes[i] == 0) {
        EXPECT_FALSE(SpeakerSounding()) << c.name << ", tick " << i + 1;
      } else {
        EXPECT_TRUE(SpeakerSounding()) << c.name << ", tick " << i + 1;
        EXPECT_EQ(m().pit.ch[2].divisor, SpeakerDivisor(NoteFrequency(c.notes[i]))) << c.name << ", tick " << i + 1;
      }
    }
    StopTune();
    DoneMusic();
  }
}

// The stored note is the final one, 50 + 24 + 1 = 75. Duration 3 leaves three more ticks after the
// first, and the sharp stays recorded under its pitch class.
TEST_F(Sequencer, TransposedSharpIsKeptAsTheSoundingNote) {
  Start(Speaker());
  StartTune(MakeTune(2.0, {ParseChannel("transpose 24, sharp 2, 50/3")}));
  Tick();
  EXPECT_EQ(MusicState().Channel[0].Note, 75);
  EXPECT_EQ(MusicState().Channel[0].Remaining, 3);
  EXPECT_EQ(MusicState().Channel[0].Accidental[2], 1);
}

// The first tick of 60/2 is spent before the loop, which then traces ticks 2 and 3. Two writes to
// port 42h are the low and high byte of one divisor.
TEST_F(Sequencer, SpeakerResoundsTheNoteEveryTickOfIt) {
  Start(Speaker());
  StartTune(MakeTune(2.0, {ParseChannel("60/2")}));
  Tick();
  for (int i = 0; i < 2; ++i) {
    m().ports.StartTrace();
    Tick();
    int divisor_writes = 0;
    for (const platform::PortWrite& w : m().ports.Trace()) divisor_writes += w.port == 0x42;
    EXPECT_EQ(divisor_writes, 2) << "tick " << i + 2;
    m().ports.StopTrace();
  }
}

// A channel of the most entries reaches its last one and starts again.
TEST_F(Sequencer, ChannelOf256EntriesWraps) {
  Start(Speaker());
  std::vector<TNoteEntry> ch(kMaxEntries, Note(40, 0));
  ch.back() = Note(70, 0);
  StartTune(MakeTune(2.0, {ch}));
  Tick(kMaxEntries);
  // Pos counts the entries already taken, so it rests at 256 after the last one and goes back to
  // the start on the next tick. A byte-sized position could not hold this value.
  EXPECT_EQ(MusicState().Channel[0].Pos, 256);
  EXPECT_EQ(m().pit.ch[2].divisor, SpeakerDivisor(NoteFrequency(70)));
  Tick();
  EXPECT_EQ(MusicState().Channel[0].Pos, 1);
  EXPECT_EQ(m().pit.ch[2].divisor, SpeakerDivisor(NoteFrequency(40)));
}

TEST_F(Sequencer, OnTheSpeakerOnlyChannelZeroOfTuneOnePlays) {
  for (auto cfg : {Speaker(), NoCard()}) {
    Start(cfg);
    ASSERT_FALSE(MusicFm);
    PlayTune1();
    EXPECT_EQ(MusicState().Channels, 1);
    // Channel 0 reaches code 47 (plus 24: note 71) after 38 notes.
    int ticks = 0;
    // The tick limit ends the loop if the note never comes, and the assertion after it then
    // reports the failure.
    while (MusicState().Channel[0].Note != 71 && ticks < 2000) {
      Tick();
      ++ticks;
    }
    ASSERT_EQ(MusicState().Channel[0].Note, 71);
    EXPECT_EQ(MusicState().Channel[0].Pos, 42);
    EXPECT_EQ(SpeakerHz(), 988u);
    EXPECT_TRUE(SpeakerSounding());
    StopTune();
    DoneMusic();
  }
}

TEST_F(Sequencer, TempoSetsTheTickRateAndTheBiosClockRunsFast) {
  struct Case {
    double tempo;
    std::uint32_t divisor;
  };
  // Tempo divides the slowest divisor: 65535 / 2.0 gives 32767. Zero and negative tempos are
  // replaced by 1.0. Over three seconds the BIOS count grows by about 109 ticks at 32767 and about
  // 55 at 65535; the tolerance of one covers where in a tick the span begins.
  for (const Case c : {Case{2.0, 32767}, Case{0.0, 65535}, Case{-1.0, 65535}, Case{1.0, 65535}}) {
    Start(Speaker());
    StartTune(MakeTune(c.tempo, {ParseChannel("60/0")}));
    EXPECT_EQ(m().pit.ch[0].divisor, c.divisor) << c.tempo;
    EXPECT_EQ(MusicState().Tempo, c.tempo > 0 ? c.tempo : 1.0);
    const std::uint32_t t0 = m().bios.tick_count;
    m().Advance(3'000'000'000);
    EXPECT_NEAR(m().bios.tick_count - t0, 3.0 * platform::kPitHz / c.divisor, 1.0) << c.tempo;
    StopTune();
    EXPECT_EQ(m().pit.ch[0].divisor, 65535u);
    DoneMusic();
  }
}

TEST_F(Sequencer, StopTuneWithNothingPlayingOnlySilencesAndResetsTheRate) {
  Start(Speaker());
  const platform::InterruptHandler hooked = platform::GetIntVec(platform::kVecUserTick);
  m().ports.StartTrace();
  StopTune();
  std::vector<std::pair<std::uint16_t, std::uint8_t>> writes;
  for (const platform::PortWrite& w : m().ports.Trace()) writes.emplace_back(w.port, w.value);
  // The speaker bits are cleared first. Then 36h on port 43h sets timer channel 0 to take a low
  // and a high byte, and FFh twice gives 65535.
  const std::vector<std::pair<std::uint16_t, std::uint8_t>> expected = {
      {0x61, 0x00}, {0x43, 0x36}, {0x40, 0xFF}, {0x40, 0xFF}};
  EXPECT_EQ(writes, expected);
  EXPECT_FALSE(MusicState().Playing);
  EXPECT_EQ(platform::GetIntVec(platform::kVecUserTick), hooked);
  DoneMusic();
}

int g_other_ticks = 0;
void OtherTick() { ++g_other_ticks; }

TEST_F(Sequencer, InitHooksTheTickAndDoneGivesItBack) {
  tm_.emplace(Speaker());
  // Start is not used because this handler must be in place before InitMusic, which saves whatever
  // it finds in the vector for DoneMusic to restore.
  platform::SetIntVec(platform::kVecUserTick, OtherTick);
  g_other_ticks = 0;
  InitMusic();
  EXPECT_EQ(platform::GetIntVec(platform::kVecUserTick), &MusicTick);
  EXPECT_FALSE(MusicState().Playing);
  PlayTune2();
  Tick(5);
  // The replaced handler is not called while the tune is hooked.
  EXPECT_EQ(g_other_ticks, 0);
  EXPECT_TRUE(SpeakerSounding());
  StopTune();
  EXPECT_FALSE(SpeakerSounding());
  Tick(3);
  EXPECT_FALSE(SpeakerSounding());
  DoneMusic();
  EXPECT_EQ(platform::GetIntVec(platform::kVecUserTick), &OtherTick);
  Tick(2);
  EXPECT_EQ(g_other_ticks, 2);
}

TEST_F(Sequencer, FmFirstTickSoundsEveryChannelsFirstNote) {
  Start(WithFm());
  ASSERT_TRUE(MusicFm);
  StartTune(MakeTune(
      2.0, {ParseChannel("60/0"), ParseChannel("64/0"), ParseChannel("67/0"), ParseChannel("transpose 12, 60/0")}));
  EXPECT_EQ(MusicState().Channels, 4);
  // StartTune only prepares the channels; the first notes wait for the first tick.
  EXPECT_TRUE(KeyedVoices().empty());
  Tick();
  EXPECT_EQ(KeyedVoices().size(), 4u);
  for (std::uint8_t note : {60, 64, 67, 72}) EXPECT_GE(KeyedVoiceOf(note), 0) << int{note};
  StopTune();
  EXPECT_TRUE(KeyedVoices().empty());
  DoneMusic();
}

TEST_F(Sequencer, FmRestAfterANoteSendsTheNoteOffAndNoNoteOn) {
  Start(WithFm());
  StartTune(MakeTune(2.0, {ParseChannel("60/1, rest/1, 62/0")}));
  Tick(2);
  EXPECT_GE(KeyedVoiceOf(60), 0);
  // The trace runs on to the end, so the counts add up: 60 holds ticks 1-2, the rest holds ticks
  // 3-4 without a key-on, and 62 brings the first one on tick 5.
  m().ports.StartTrace();
  Tick();
  EXPECT_EQ(KeyOnWrites(), 0);
  EXPECT_TRUE(KeyedVoices().empty());
  Tick();
  EXPECT_EQ(KeyOnWrites(), 0);
  Tick();
  EXPECT_EQ(KeyOnWrites(), 1);
  EXPECT_GE(KeyedVoiceOf(62), 0);
  StopTune();
  DoneMusic();
}

TEST_F(Sequencer, FmInstrumentAndVelocityCommandsReachTheVoice) {
  Start(WithFm());
  StartTune(MakeTune(2.0, {ParseChannel("instrument 14, velocity 100, 60/0, velocity 30, instrument 29, 62/0")}));
  const std::span<const std::uint8_t> table = ProgramInstruments();
  struct Step {
    std::uint8_t note;
    int program;
    std::uint8_t velocity;
  };
  for (const Step s : {Step{60, 14, 100}, Step{62, 29, 30}}) {
    Tick();
    const int v = KeyedVoiceOf(s.note);
    ASSERT_GE(v, 0) << int{s.note};
    const std::span<const std::uint8_t> r = table.subspan(static_cast<std::size_t>(s.program) * 16, 16);
    // Operators are laid out in groups of three, eight registers apart: voice 4 has its modulator
    // at offset 1 + 8 = 9. The carrier lies three further on, which is why its level is read from
    // 43h + offset.
    const std::uint8_t mod_op = static_cast<std::uint8_t>(v % 3 + 8 * (v / 3));
    EXPECT_EQ(m().sound_card->fm.Register(static_cast<std::uint8_t>(0xC0 + v)), r[10]);
    EXPECT_EQ(m().sound_card->fm.Register(static_cast<std::uint8_t>(0x20 + mod_op)), r[0]);
    EXPECT_EQ(m().sound_card->fm.Register(static_cast<std::uint8_t>(0x43 + mod_op)), FmScaledLevel(r[3], s.velocity));
  }
  StopTune();
  DoneMusic();
}

TEST_F(Sequencer, FmTunesPlayAllFourChannels) {
  Start(WithFm());
  PlayTune3();
  Tick();
  EXPECT_EQ(KeyedVoices().size(), 4u);
  StopTune();
  DoneMusic();
  EXPECT_TRUE(KeyedVoices().empty());
  EXPECT_EQ(m().pit.ch[0].divisor, 65535u);
}

}  // namespace
