/*
 * Checks how a sound card is detected on a simulated PC: its DSP and FM chip at a given port, the
 * port itself, and its interrupt line. Tests start a machine with or without a card, call the
 * sound code, then look at its return value, at SbBase and SbIrq, and at the machine's own state.
 * Two tests record the port writes with their times, because there the length of a wait matters as
 * much as its result.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/interrupts.h"
#include "platform/ports.h"
#include "platform/sound_card.h"
#include "sound/card_check.h"
#include "sound/sound_state.h"
#include "tests/sound_fixture.h"

namespace {

using testing_support::SoundTest;
using testing_support::WithCard;
using testing_support::WithoutCard;

class CardCheck : public SoundTest {};

TEST_F(CardCheck, FlagsOfWhatAnswersAtSbBase) {
  struct Case {
    bool card;
    std::uint16_t card_port, sb_base;
    std::uint16_t flags;
  } cases[] = {
      {true, 0x220, 0x220, sound::kCardDsp | sound::kCardFm},
      {true, 0x240, 0x240, sound::kCardDsp | sound::kCardFm},
      {true, 0x220, 0x230, 0},
      {false, 0x220, 0x220, 0},
  };
  for (const Case& c : cases) {
    platform::Machine& m = Start(c.card ? WithCard(c.card_port) : WithoutCard());
    sound::SbBase = c.sb_base;
    EXPECT_EQ(sound::CheckCard(), c.flags) << std::hex << c.card_port << " " << c.sb_base;
    // Holds with and without a card, so the timer reload is the same whether or not something
    // answered.
    EXPECT_EQ(m.pit.ch[0].divisor, 65535u);
  }
}

TEST_F(CardCheck, ResetDspNeedsTheCard) {
  Start(WithCard(0x220));
  EXPECT_EQ(sound::ResetDsp(), 0);
  sound::SbBase = 0x260;
  // 0 means the DSP answered and 1 that nothing did at this base.
  EXPECT_EQ(sound::ResetDsp(), 1);
}

TEST_F(CardCheck, ResetDspHoldsThePulseAndWaitsForTheAnswer) {
  platform::Machine& m = Start(WithCard(0x220));
  m.ports.StartTrace();
  ASSERT_EQ(sound::ResetDsp(), 0);
  m.ports.StopTrace();
  std::vector<platform::PortWrite> pulse;
  for (const platform::PortWrite& w : m.ports.Trace()) {
    // Base + 6 is the DSP's reset port; writing 1 and then 0 makes the pulse.
    if (w.port == 0x226) pulse.push_back(w);
  }
  ASSERT_EQ(pulse.size(), 2u);
  EXPECT_EQ(pulse[0].value, 1);
  EXPECT_EQ(pulse[1].value, 0);
  EXPECT_GE(pulse[1].time_ns - pulse[0].time_ns, platform::Dsp::kMinResetPulseNs);
  // The answer came after its delay, and nothing else waits.
  EXPECT_GE(m.clock.Nanos() - pulse[1].time_ns, platform::Dsp::kResetAnswerNs);
  // Bit 7 of base + 0Eh says a byte is waiting. It is clear because ResetDsp has already read the
  // answer.
  EXPECT_EQ(platform::InPort(0x22E) & 0x80, 0);
}

TEST_F(CardCheck, TheFmTimerTestWaitsAHundredMicrosecondsOnTheTimer) {
  // The chip flags 80 microseconds after its timer starts; the check counts
  // on timer channel 0 (down by two per clock in its mode 3) so as to look
  // later than that on any PC.
  platform::Machine& m = Start(WithCard(0x220));
  m.ports.StartTrace();
  ASSERT_EQ(sound::CheckCard() & sound::kCardFm, sound::kCardFm);
  m.ports.StopTrace();
  const std::vector<platform::PortWrite>& t = m.ports.Trace();
  std::vector<std::uint64_t> latches;  // the reads of the count during the wait
  bool started = false;
  // Starts at 1 because an FM register write is a pair, the register number to 228h and then its
  // value to 229h, and the test looks back at the first half.
  for (std::size_t i = 1; i < t.size(); ++i) {
    if (t[i].port == 0x229 && t[i].value == 0x21 && t[i - 1].port == 0x228 && t[i - 1].value == 0x04) started = true;
    if (started && t[i].port == 0x228) break;  // the status is read before the next register
    // The trace holds writes, not reads, so a look at the count is recognised by the latch command
    // for channel 0 that comes before it.
    if (started && t[i].port == 0x43 && t[i].value == 0x00) latches.push_back(t[i].time_ns);
  }
  ASSERT_GE(latches.size(), 2u);
  EXPECT_GE(latches.back() - latches.front(), 100'000u);
  EXPECT_LE(latches.back() - latches.front(), 150'000u);
}

TEST_F(CardCheck, ScanPortsStopsAtTheFirstAnswer) {
  struct Case {
    bool card;
    std::uint16_t card_port;
    std::uint16_t base_after;
    std::uint16_t flags;
  } cases[] = {
      {true, 0x220, 0x220, 6}, {true, 0x250, 0x250, 6}, {true, 0x260, 0x260, 6},
      {true, 0x210, 0x210, 6}, {true, 0x280, 0x210, 0}, {false, 0, 0x210, 0},
  };
  for (const Case& c : cases) {
    Start(c.card ? WithCard(c.card_port) : WithoutCard());
    EXPECT_EQ(sound::ScanPorts(), c.flags) << std::hex << c.card_port;
    EXPECT_EQ(sound::SbBase, c.base_after) << std::hex << c.card_port;
  }
}

// A handler that does nothing; its address serves as a mark to recognise in the vector table.
void Untouched() {}

TEST_F(CardCheck, ScanIrqFindsTheCardsLineAndGivesBackVectorsAndMask) {
  for (int line : {2, 3, 5, 7}) {
    Start(WithCard(0x220, line));
    ASSERT_EQ(sound::ResetDsp(), 0);
    platform::SetIntVec(0x0D, Untouched);
    // Three of the four lines start masked, and the scan must find the card on them all the same
    // and then put this value back.
    platform::OutPort(0x21, 0xA8);  // lines 3, 5 and 7 masked
    EXPECT_EQ(sound::ScanIrq(), line);
    EXPECT_EQ(sound::SbIrq, line);
    EXPECT_EQ(platform::InPort(0x21), 0xA8);
    EXPECT_EQ(platform::GetIntVec(0x0D), &Untouched);
    EXPECT_EQ(platform::GetIntVec(0x0A), nullptr);
  }
}

TEST_F(CardCheck, ScanIrqWithoutACardGivesZeroAndEnds) {
  platform::Machine& m = Start(WithoutCard());
  const std::uint64_t t0 = m.clock.Nanos();
  EXPECT_EQ(sound::ScanIrq(), 0);
  EXPECT_EQ(sound::SbIrq, 0);
  // 65536 polls, each moving the clock.
  EXPECT_GE(m.clock.Nanos() - t0, 65536u * platform::kMemoryPollNs);
}

}  // namespace
