/*
 * Checks the FM music component by calling it as a player would and reading back the registers of
 * the simulated chip. The tests follow a note from its pitch and velocity to the voice it is
 * given, then cover sharing nine voices, program changes, reset, and a call made from the timer
 * tick while another is running. The component keeps its voices and programs between calls, so the
 * order of notes within a test decides which voice registers to look at.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/interrupts.h"
#include "platform/ports.h"
#include "platform/sound_card.h"
#include "sound/fm_component.h"
#include "sound/instruments.h"
#include "tests/sound_fixture.h"

namespace {

using testing_support::SoundTest;
using testing_support::WithCard;

class Fm : public SoundTest {
 protected:
  platform::FmChip& Chip() { return platform::Machine::Current().sound_card->fm; }
  // The machine must exist before FmInit can find a card, and the instruments are set after
  // FmInit. A failed ASSERT here keeps the test body from running.
  void SetUp() override {
    SoundTest::SetUp();
    Start(WithCard());
    ASSERT_EQ(sound::FmInit(), sound::kFmOk);
    ASSERT_EQ(sound::FmSetInstruments(sound::ProgramInstruments()), sound::kFmOk);
  }
  // Bit 5 of register B0h + voice is the chip's key-on bit; the rest of the register holds the
  // block and the top of the fnum.
  bool KeyOn(int voice) { return Chip().Register(static_cast<std::uint8_t>(0xB0 + voice)) & 0x20; }
};

TEST(FmPitch, NotesToFnumAndBlock) {
  struct Case {
    std::uint8_t note;
    std::uint16_t fnum;
    std::uint8_t block;
  } cases[] = {{69, 580, 4}, {81, 580, 5}, {57, 580, 3}, {60, 690, 3}, {0, 172, 0}, {96, 690, 6}, {127, 1023, 7}};
  for (const Case& c : cases) {
    const sound::FmPitch p = sound::FmPitchOfNote(c.note);
    EXPECT_EQ(p.fnum, c.fnum) << int(c.note);
    EXPECT_EQ(p.block, c.block) << int(c.note);
  }
}

TEST(FmLevel, VelocityScalesTheLoudnessAndKeepsKeyScaling) {
  struct Case {
    std::uint8_t level, velocity, out;
  } cases[] = {{0x00, 127, 0x00}, {0x00, 64, 0x20},  {0x00, 0, 0x3F},   {0x8B, 127, 0x8B},
               {0x8B, 1, 0xBF},   {0x40, 127, 0x40}, {0x7F, 100, 0x7F}, {0x10, 255, 0x10}};
  for (const Case& c : cases) EXPECT_EQ(sound::FmScaledLevel(c.level, c.velocity), c.out) << int(c.velocity);
}

TEST_F(Fm, NoteOnLoadsTheChannelsInstrumentAtItsVelocity) {
  struct Case {
    std::uint8_t program, velocity;
  } cases[] = {{0, 127}, {5, 64}, {39, 100}, {14, 10}};
  for (const Case& c : cases) {
    // With the earlier notes off, only the new one is keyed, so the search below finds its voice.
    ASSERT_EQ(sound::FmAllNotesOff(), 0);
    ASSERT_EQ(sound::FmProgram(3, c.program), 0);
    ASSERT_EQ(sound::FmNoteOn(3, 69, c.velocity), 0);
    const std::uint8_t* rec = sound::ProgramInstruments().data() + std::size_t{c.program} * 16;
    // The first free voice is the one silent longest.
    int v = -1;
    for (int i = 0; i < 9; ++i) {
      if (KeyOn(i)) v = i;
    }
    ASSERT_GE(v, 0);
    // The chip's operators are not numbered straight through by voice. The table gives each
    // voice's first operator, and its second is three higher, hence 23h and 43h below.
    const int mod = std::array{0, 1, 2, 8, 9, 10, 16, 17, 18}[static_cast<std::size_t>(v)];
    EXPECT_EQ(Chip().Register(static_cast<std::uint8_t>(0x20 + mod)), rec[0]);
    EXPECT_EQ(Chip().Register(static_cast<std::uint8_t>(0x23 + mod)), rec[1]);
    EXPECT_EQ(Chip().Register(static_cast<std::uint8_t>(0x43 + mod)), sound::FmScaledLevel(rec[3], c.velocity));
    EXPECT_EQ(Chip().Register(static_cast<std::uint8_t>(0xC0 + v)), rec[10]);
    EXPECT_EQ(Chip().Register(static_cast<std::uint8_t>(0xA0 + v)), 580 & 0xFF);
    // 580 is 244h: 44h goes to the A0h register, and the 2 left over joins block 4 and key-on to
    // make 32h.
    EXPECT_EQ(Chip().Register(static_cast<std::uint8_t>(0xB0 + v)), 0x20 | (4 << 2) | (580 >> 8));
  }
}

TEST_F(Fm, SixteenChannelsShareNineVoices) {
  for (std::uint8_t ch = 0; ch < 9; ++ch) ASSERT_EQ(sound::FmNoteOn(ch, static_cast<std::uint8_t>(60 + ch), 100), 0);
  for (int v = 0; v < 9; ++v) EXPECT_TRUE(KeyOn(v)) << v;
  // A tenth note takes the voice of the oldest one.
  ASSERT_EQ(sound::FmNoteOn(12, 40, 100), 0);
  // Voice 0 took the first note, so it is the oldest and the one given up.
  EXPECT_EQ(Chip().Register(0xA0), sound::FmPitchOfNote(40).fnum & 0xFF);
  // The note it replaced is gone: its note-off touches nothing.
  EXPECT_EQ(sound::FmNoteOff(0, 60, 0), 0);
  EXPECT_TRUE(KeyOn(0));
  EXPECT_EQ(sound::FmNoteOff(12, 40, 0), 0);
  EXPECT_FALSE(KeyOn(0));
  // A note-off for a note not sounding, or a channel out of range.
  EXPECT_EQ(sound::FmNoteOff(5, 99, 0), 0);
  EXPECT_TRUE(KeyOn(5));
  EXPECT_EQ(sound::FmNoteOn(16, 60, 100), sound::kFmBadArgument);
  ASSERT_EQ(sound::FmAllNotesOff(), 0);
  for (int v = 0; v < 9; ++v) EXPECT_FALSE(KeyOn(v)) << v;
}

TEST_F(Fm, ProgramChangesSoundingNotesToo) {
  ASSERT_EQ(sound::FmNoteOn(2, 60, 127), 0);
  ASSERT_EQ(sound::FmNoteOn(4, 64, 127), 0);
  // The change reaches the chip at once for the note already sounding on that channel, without a
  // new note-on.
  ASSERT_EQ(sound::FmProgram(2, 14), 0);
  const std::uint8_t* r14 = sound::ProgramInstruments().data() + 14 * 16;
  const std::uint8_t* r0 = sound::ProgramInstruments().data();
  EXPECT_EQ(Chip().Register(0x20), r14[0]);  // voice 0, channel 2
  EXPECT_EQ(Chip().Register(0xC0), r14[10]);
  EXPECT_EQ(Chip().Register(0x21), r0[0]);  // voice 1, channel 4, untouched
  EXPECT_TRUE(KeyOn(0));
  // Setting the instruments again puts every channel back on program 0.
  ASSERT_EQ(sound::FmSetInstruments(sound::ProgramInstruments()), 0);
  ASSERT_EQ(sound::FmNoteOn(2, 62, 127), 0);
  EXPECT_EQ(Chip().Register(0x22), r0[0]);
}

TEST_F(Fm, ResetGoesBackToTheComponentsOwnInstruments) {
  ASSERT_EQ(sound::FmProgram(0, 39), 0);
  ASSERT_EQ(sound::FmNoteOn(0, 60, 127), 0);
  ASSERT_EQ(sound::FmReset(), 0);
  EXPECT_FALSE(KeyOn(0));
  EXPECT_EQ(Chip().Register(0xBD), 0);
  ASSERT_EQ(sound::FmNoteOn(0, 60, 127), 0);
  const std::uint8_t* r39 = sound::ProgramInstruments().data() + 39 * 16;
  // Program 39 was chosen before the reset, so finding its first byte here would mean that the old
  // program was still in use.
  EXPECT_NE(Chip().Register(0x20), r39[0]);
}

// An interrupt handler takes no arguments, so its results go through a global, which the test
// empties first.
std::vector<std::uint16_t> g_tick_results;
void NoteFromTheTick() { g_tick_results.push_back(sound::FmNoteOn(9, 70, 90)); }

TEST_F(Fm, ACallFromTheTickDuringAnotherIsRefused) {
  g_tick_results.clear();
  platform::SetIntVec(platform::kVecUserTick, NoteFromTheTick);
  // A tick every 2.5 ms lands inside the long calls (a note takes about 1.3 ms).
  platform::OutPort(0x43, 0x36);
  // The divisor goes in low byte first: 0BA7h is 2983 clocks of the 1.19 MHz timer, about 2.5 ms.
  platform::OutPort(0x40, 0xA7);
  platform::OutPort(0x40, 0x0B);
  ASSERT_EQ(sound::FmInit(), sound::kFmOk);
  // Counted before the clock moves on, so it covers only the ticks that landed inside FmInit;
  // these must all have been refused.
  const std::size_t during = g_tick_results.size();
  ASSERT_GT(during, 0u);
  for (std::uint16_t r : g_tick_results) EXPECT_EQ(r, sound::kFmBusy);
  // Between calls the tick's call goes through.
  platform::Machine::Current().Advance(3000000);
  ASSERT_GT(g_tick_results.size(), during);
  EXPECT_EQ(g_tick_results.back(), sound::kFmOk);
  platform::SetIntVec(platform::kVecUserTick, nullptr);
}

}  // namespace
