/*
 * Tests the emulated sound card through its I/O ports, as a program would drive it: the DSP's
 * reset, commands and DMA transfers, and the timers of the FM chip. Time is simulated and moves by
 * Advance, AdvanceTo and the port accesses themselves, so the tests can look one nanosecond before
 * and exactly at an event. Interrupt tests install Served handlers, which leave their line number
 * in g_line_served. A DSP test usually starts with ResetDsp and then takes the AAh that it leaves
 * waiting.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/dma.h"
#include "platform/interrupts.h"
#include "platform/ports.h"
#include "platform/sound_card.h"
#include "tests/test_machine.h"

namespace {

using platform::InPort;
using platform::OutPort;

platform::MachineConfig CardAt(std::uint16_t port, int irq = 7, std::uint64_t fm_delay_ns = 0) {
  platform::MachineConfig cfg;
  cfg.sound_card.port = port;
  cfg.sound_card.irq = irq;
  cfg.sound_card.fm_timer_delay_ns = fm_delay_ns;
  return cfg;
}

platform::MachineConfig NoCard() {
  platform::MachineConfig cfg;
  cfg.sound_card.present = false;
  return cfg;
}

// A reset pulse long enough for the DSP, then the wait for its AAh.
void ResetDsp(std::uint16_t base = 0x220) {
  // Works on whichever machine is current, so a TestMachine must be alive.
  platform::Machine& m = platform::Machine::Current();
  OutPort(static_cast<std::uint16_t>(base + 6), 1);
  m.Advance(platform::Dsp::kMinResetPulseNs);
  OutPort(static_cast<std::uint16_t>(base + 6), 0);
  m.Advance(platform::Dsp::kResetAnswerNs);
}

void FmWrite(std::uint16_t base, std::uint8_t reg, std::uint8_t v) {
  OutPort(base, reg);
  OutPort(static_cast<std::uint16_t>(base + 1), v);
}

// The writes of 1 and then 0 would be a reset on a card's reset port; with no card they must leave
// no answer behind.
TEST(SoundCardPorts, WithoutACardEveryPortReadsFF) {
  testing_support::TestMachine tm(NoCard());
  for (std::uint16_t p : {0x226, 0x228, 0x22A, 0x22C, 0x22E, 0x388}) {
    OutPort(p, 0x01);
    OutPort(p, 0x00);
    EXPECT_EQ(InPort(p), 0xFF) << std::hex << p;
  }
}

TEST(SoundCardPorts, CardAnswersOnlyAtItsOwnBase) {
  testing_support::TestMachine tm(CardAt(0x240));
  // A reset at the wrong base must reach nothing; the card at 240h is then shown to be alive.
  ResetDsp(0x220);
  EXPECT_EQ(InPort(0x22E), 0xFF);
  EXPECT_EQ(InPort(0x22A), 0xFF);
  ResetDsp(0x240);
  EXPECT_EQ(InPort(0x24E) & 0x80, 0x80);
  EXPECT_EQ(InPort(0x24A), 0xAA);
}

TEST(Dsp, ResetAnswerComesAfterThePulseNotBefore) {
  testing_support::TestMachine tm;
  platform::Machine& m = tm.machine();
  OutPort(0x226, 1);
  // This read also takes time, and that time lengthens the reset pulse; no Advance is needed
  // before it is released.
  EXPECT_EQ(InPort(0x22A), 0xFF);  // held in reset
  OutPort(0x226, 0);
  EXPECT_EQ(InPort(0x22E) & 0x80, 0);  // not yet
  m.Advance(platform::Dsp::kResetAnswerNs);
  EXPECT_EQ(InPort(0x22E) & 0x80, 0x80);
  EXPECT_EQ(InPort(0x22A), 0xAA);
  EXPECT_EQ(InPort(0x22E) & 0x80, 0);  // taken
}

TEST(Dsp, APulseShorterThanThreeMicrosecondsIsNotSeen) {
  struct Case {
    // The pulse lasts until the second OUT is done, so that OUT's own kPortIoNs counts towards the
    // minimum. Holding for the minimum less kPortIoNs is therefore just long enough, and one
    // nanosecond less is not.
    std::uint64_t held_ns;  // besides the second OUT
    bool answers;
  } cases[] = {{0, false},
               {platform::Dsp::kMinResetPulseNs - platform::kPortIoNs - 1, false},
               {platform::Dsp::kMinResetPulseNs - platform::kPortIoNs, true},
               {50000, true}};
  for (const Case& c : cases) {
    testing_support::TestMachine tm;
    platform::Machine& m = tm.machine();
    OutPort(0x226, 1);
    m.Advance(c.held_ns);
    OutPort(0x226, 0);
    const std::uint64_t end = m.clock.Nanos();
    // Not a moment before its delay.
    m.AdvanceTo(end + platform::Dsp::kResetAnswerNs - platform::kPortIoNs - 1);
    EXPECT_EQ(InPort(0x22E) & 0x80, 0) << c.held_ns;
    m.AdvanceTo(end + 1000000);
    EXPECT_EQ((InPort(0x22E) & 0x80) != 0, c.answers) << c.held_ns;
    EXPECT_EQ(InPort(0x22A), c.answers ? 0xAA : 0xFF) << c.held_ns;
  }
}

TEST(Dsp, TheDataPortAnswersOnlyWhatTheDspQueued) {
  testing_support::TestMachine tm;
  ResetDsp();
  EXPECT_EQ(InPort(0x22A), 0xAA);
  // Taken: the port does not give it again.
  EXPECT_EQ(InPort(0x22E) & 0x80, 0);
  EXPECT_EQ(InPort(0x22A), 0xFF);
  // Command E0h answers with the complement of the byte after it: AAh gives 55h.
  OutPort(0x22C, 0xE0);
  OutPort(0x22C, 0xAA);
  EXPECT_EQ(InPort(0x22E) & 0x80, 0x80);
  EXPECT_EQ(InPort(0x22A), 0x55);
  EXPECT_EQ(InPort(0x22A), 0xFF);
  // A new reset drops what waits and answers AAh only after its delay.
  OutPort(0x22C, 0xE0);
  OutPort(0x22C, 0x00);
  OutPort(0x226, 1);
  tm.machine().Advance(platform::Dsp::kMinResetPulseNs);
  OutPort(0x226, 0);
  EXPECT_EQ(InPort(0x22A), 0xFF);
  tm.machine().Advance(platform::Dsp::kResetAnswerNs);
  EXPECT_EQ(InPort(0x22A), 0xAA);
  EXPECT_EQ(InPort(0x22E) & 0x80, 0);
}

// E1h answers with two bytes, the version. D8h tells the state of the speaker: 00h after a reset,
// FFh once D1h has turned it on, and 00h again after D3h.
TEST(Dsp, CommandsAnswer) {
  struct Case {
    std::vector<std::uint8_t> bytes;
    std::vector<std::uint8_t> answer;
  } cases[] = {
      {{0xE0, 0xC6}, {0x39}}, {{0xE0, 0x00}, {0xFF}}, {{0xE1}, {0x02, 0x01}},
      {{0xD8}, {0x00}},       {{0xD1, 0xD8}, {0xFF}}, {{0xD1, 0xD3, 0xD8}, {0x00}},
  };
  for (const Case& c : cases) {
    testing_support::TestMachine tm;
    ResetDsp();
    // The reset's AAh has to be taken first, or it would head the list collected below.
    ASSERT_EQ(InPort(0x22A), 0xAA);
    for (std::uint8_t b : c.bytes) OutPort(0x22C, b);
    std::vector<std::uint8_t> got;
    while (InPort(0x22E) & 0x80) got.push_back(InPort(0x22A));
    EXPECT_EQ(got, c.answer) << "first byte " << std::hex << int(c.bytes[0]);
  }
}

// -1 means that no handler has run since it was last set.
int g_line_served = -1;
// Reading 22Eh acknowledges the interrupt at the card, and 20h to port 20h is the EOI to the
// interrupt controller. The address is fixed, so this handler fits only a card at base 220h.
template <int L>
void Served() {
  g_line_served = L;
  InPort(0x22E);
  OutPort(0x20, 0x20);
}

TEST(Dsp, CommandF2RaisesTheCardsLineThroughTheMask) {
  for (int line : {2, 3, 5, 7}) {
    testing_support::TestMachine tm(CardAt(0x220, line));
    platform::Machine& m = tm.machine();
    const platform::InterruptHandler handlers[] = {nullptr, nullptr,   Served<2>, Served<3>,
                                                   nullptr, Served<5>, nullptr,   Served<7>};
    // Line l arrives at vector 8 + l. The card is set to one line, but all four have handlers, so
    // an interrupt on a wrong line would show up as a wrong number.
    for (int l : {2, 3, 5, 7}) platform::SetIntVec(static_cast<std::uint8_t>(8 + l), handlers[l]);
    ResetDsp();
    InPort(0x22A);
    // Masked: nothing is served until the line is unmasked.
    OutPort(0x21, static_cast<std::uint8_t>(1u << line));
    g_line_served = -1;
    OutPort(0x22C, 0xF2);
    // Well past the delay: the interrupt has been raised and waits behind the mask.
    m.Advance(platform::Dsp::kIrqDelayNs * 3);
    EXPECT_EQ(g_line_served, -1) << line;
    OutPort(0x21, 0x00);
    m.Advance(1000);
    EXPECT_EQ(g_line_served, line);
  }
}

// A timer counts up from its start value and sets its flag on overflow: FFh takes one step, F0h
// takes 16. Steps are 80 us for timer 1, so F0h needs 1280 us, and 320 us for timer 2. Status C0h
// is the common flag 80h with timer 1's 40h; A0h is 80h with timer 2's 20h. Control 41h starts
// timer 1 but masks its flag.
TEST(FmTimers, StatusFlagsFollowTheClock) {
  struct Case {
    const char* what;
    std::uint8_t count_reg, count, control;
    std::uint64_t wait_ns;
    std::uint8_t status;
  } cases[] = {
      {"timer 1 count FF after 80 us", 2, 0xFF, 0x01, 80000, 0xC0},
      {"timer 1 count FF just before", 2, 0xFF, 0x01, 70000, 0x00},
      {"timer 1 count F0 before 16 steps", 2, 0xF0, 0x01, 15 * 80000, 0x00},
      {"timer 1 count F0 after 16 steps", 2, 0xF0, 0x01, 16 * 80000 + 5000, 0xC0},
      {"timer 2 count FF after 320 us", 3, 0xFF, 0x02, 320000, 0xA0},
      {"timer 2 count FF at 80 us", 3, 0xFF, 0x02, 80000, 0x00},
      {"timer 1 masked", 2, 0xFF, 0x41, 200000, 0x00},
      {"timer 1 not started", 2, 0xFF, 0x00, 200000, 0x00},
  };
  for (const Case& c : cases) {
    testing_support::TestMachine tm;
    // 60h masks both timers and 80h clears their flags, so the count starts from a clean status.
    FmWrite(0x228, 4, 0x60);
    FmWrite(0x228, 4, 0x80);
    EXPECT_EQ(InPort(0x228) & 0xE0, 0) << c.what;
    FmWrite(0x228, c.count_reg, c.count);
    FmWrite(0x228, 4, c.control);
    // Port time since the start counts too: measure from the start write.
    tm.machine().Advance(c.wait_ns);
    EXPECT_EQ(InPort(0x228) & 0xE0, c.status) << c.what;
    // 388h is the same chip.
    EXPECT_EQ(InPort(0x388) & 0xE0, c.status) << c.what;
  }
}

TEST(FmTimers, ResetClearsTheFlagsAndAStoppedTimerStaysClear) {
  testing_support::TestMachine tm;
  FmWrite(0x388, 2, 0xFF);
  FmWrite(0x388, 4, 0x21);
  tm.machine().Advance(100000);
  EXPECT_EQ(InPort(0x388) & 0xE0, 0xC0);
  // 60h has the start bits clear too, so it also stops timer 1. That is why no flag returns in the
  // millisecond below.
  FmWrite(0x388, 4, 0x60);
  FmWrite(0x388, 4, 0x80);
  EXPECT_EQ(InPort(0x388) & 0xE0, 0);
  tm.machine().Advance(1000000);
  EXPECT_EQ(InPort(0x388) & 0xE0, 0);
}

TEST(FmTimers, ALateChipFlagsNothingUntilItsDelay) {
  testing_support::TestMachine tm(CardAt(0x220, 7, 50000000));
  platform::Machine& m = tm.machine();
  // One whole detection try: mask, clear, load FFh, start, and wait 100 us, which is longer than
  // the one step of 80 us.
  auto probe = [&] {
    FmWrite(0x228, 4, 0x60);
    FmWrite(0x228, 4, 0x80);
    FmWrite(0x228, 2, 0xFF);
    FmWrite(0x228, 4, 0x21);
    m.Advance(100000);
    return InPort(0x228) & 0xE0;
  };
  // The chip's delay is 50 ms. The tries come at about 0, 30 and 60 ms, so only the third finds it
  // working.
  EXPECT_EQ(probe(), 0);
  m.Advance(30000000);
  EXPECT_EQ(probe(), 0);
  m.Advance(30000000);
  EXPECT_EQ(probe(), 0xC0);
}

// A sample lasts 256 minus the time constant in microseconds: 156 gives 100 us, so 1000 samples
// take 100 ms. The other cases cover an odd length, the longest period of 256 us, and a single
// sample.
TEST(Dsp, SingleCycleTransferEndsWithTheInterruptAfterItsSamples) {
  struct Case {
    std::uint8_t time_constant;
    std::uint16_t length;
  } cases[] = {{156, 1000}, {165, 333}, {0, 10}, {206, 1}};
  for (const Case& c : cases) {
    testing_support::TestMachine tm;
    platform::Machine& m = tm.machine();
    platform::SetIntVec(0x0F, Served<7>);
    ResetDsp();
    InPort(0x22A);
    std::vector<std::uint8_t> data(c.length, 0x80);
    // The DMA channel must be ready before the command, because the transfer starts with the last
    // length byte.
    platform::ProgramDmaChannel(1, data);
    OutPort(0x22C, 0x40);
    OutPort(0x22C, c.time_constant);
    OutPort(0x22C, 0x14);
    // The length goes out less one, low byte first: 1000 is sent as 999, E7h and then 03h.
    OutPort(0x22C, static_cast<std::uint8_t>((c.length - 1) & 0xFF));
    g_line_served = -1;
    OutPort(0x22C, static_cast<std::uint8_t>((c.length - 1) >> 8));
    const std::uint64_t start = m.clock.Nanos();
    const std::uint64_t duration = std::uint64_t{c.length} * (256u - c.time_constant) * 1000u;
    m.AdvanceTo(start + duration - 1);
    EXPECT_EQ(g_line_served, -1) << int(c.time_constant);
    EXPECT_TRUE(m.sound_card->dsp.Transferring());
    m.AdvanceTo(start + duration);
    EXPECT_EQ(g_line_served, 7) << int(c.time_constant);
    EXPECT_FALSE(m.sound_card->dsp.Transferring());
  }
}

TEST(Dsp, HaltAndContinueMoveTheEndOfATransfer) {
  testing_support::TestMachine tm;
  platform::Machine& m = tm.machine();
  platform::SetIntVec(0x0F, Served<7>);
  ResetDsp();
  InPort(0x22A);
  std::vector<std::uint8_t> data(1000, 0x90);
  platform::ProgramDmaChannel(1, data);
  g_line_served = -1;
  for (std::uint8_t b : {0x40, 0x9C, 0x14, 0xE7}) OutPort(0x22C, b);
  OutPort(0x22C, 0x03);  // 1000 samples of 100 us
  const std::uint64_t start = m.clock.Nanos();
  m.AdvanceTo(start + 30000000);
  OutPort(0x22C, 0xD0);
  const std::uint64_t halted = m.clock.Nanos();
  // Long after the 100 ms that the transfer would have taken without the halt.
  m.AdvanceTo(start + 200000000);
  EXPECT_EQ(g_line_served, -1);
  OutPort(0x22C, 0xD4);
  const std::uint64_t resumed = m.clock.Nanos();
  // Only whole samples count as played. Halted just after 30 ms, the transfer has played 300
  // samples of 100 us, so 70 ms are left from the moment it resumes.
  const std::uint64_t rest = 100000000 - (halted - start) / 100000 * 100000;
  m.AdvanceTo(resumed + rest - 1);
  EXPECT_EQ(g_line_served, -1);
  m.AdvanceTo(resumed + rest);
  EXPECT_EQ(g_line_served, 7);
}

TEST(Dsp, ATransferWithTheChannelMaskedNeverStarts) {
  testing_support::TestMachine tm;
  platform::Machine& m = tm.machine();
  ResetDsp();
  platform::MaskDmaChannel(1);
  for (std::uint8_t b : {0x40, 0x9C, 0x14, 0x10, 0x00}) OutPort(0x22C, b);
  EXPECT_FALSE(m.sound_card->dsp.Transferring());
  // The timer chip's next event is also the machine's next, so the card has scheduled no end of
  // transfer.
  EXPECT_EQ(m.NextEventNs(), m.pit.NextEventNs());
}

}  // namespace
