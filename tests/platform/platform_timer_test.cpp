/*
 * Tests the machine around the processor: the timer chip and its tick, the keyboard buffer, the
 * interrupt controller, the random generator and the file calls. Nearly all of them go through the
 * public calls or the ports on a fresh TestMachine, and simulated time moves by Delay or Advance.
 * Handlers take no arguments, so they report through the globals g_user_ticks, g_served and
 * g_keys_at_break, which a test sets before it relies on them.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/bios_data.h"
#include "platform/dos.h"
#include "platform/interrupts.h"
#include "platform/keyboard.h"
#include "platform/ports.h"
#include "platform/timer.h"
#include "tests/test_machine.h"

namespace {

int g_user_ticks = 0;
void CountTick() { g_user_ticks++; }

TEST(Timer, NormalRateAndUserTickVector) {
  testing_support::TestMachine tm;
  g_user_ticks = 0;
  platform::SetIntVec(platform::kVecUserTick, CountTick);
  const std::uint32_t t0 = tm.machine().bios.tick_count;
  platform::Delay(10000);
  // 18.2065 ticks a second.
  EXPECT_EQ(tm.machine().bios.tick_count - t0, 182u);
  EXPECT_EQ(g_user_ticks, 182);
}

TEST(Timer, NewDivisorChangesTheRate) {
  testing_support::TestMachine tm;
  // 36h sets channel 0 to mode 3, with the divisor to follow as low byte and then high byte.
  platform::OutPort(0x43, 0x36);
  platform::OutPort(0x40, 0x00);
  platform::OutPort(0x40, 0x80);  // 32768: twice the rate
  const std::uint32_t t0 = tm.machine().bios.tick_count;
  platform::Delay(1000);
  EXPECT_NEAR(static_cast<double>(tm.machine().bios.tick_count - t0), 36.4, 1.0);
}

TEST(Timer, TicksWhileDisabledAreServedOnceAtEnable) {
  testing_support::TestMachine tm;
  const std::uint32_t t0 = tm.machine().bios.tick_count;
  platform::DisableInterrupts();
  platform::Delay(1000);
  EXPECT_EQ(tm.machine().bios.tick_count, t0);
  platform::EnableInterrupts();
  // About 18 ticks went by, but the controller keeps just one request for a line, so a single tick
  // is served.
  EXPECT_EQ(tm.machine().bios.tick_count, t0 + 1);
}

TEST(Timer, MaskedTimerLineCountsNothing) {
  testing_support::TestMachine tm;
  const std::uint32_t t0 = tm.machine().bios.tick_count;
  platform::OutPort(0x21, 0x01);
  platform::Delay(500);
  EXPECT_EQ(tm.machine().bios.tick_count, t0);
}

// Latches a channel's count and reads it, low byte first.
std::uint32_t ReadCount(int channel) {
  // With the access bits zero, the control word latches the count instead of setting a mode, so
  // both bytes read below belong to one moment.
  platform::OutPort(0x43, static_cast<std::uint8_t>(channel << 6));
  const auto port = static_cast<std::uint16_t>(0x40 + channel);
  // Read in a statement of its own because C++ does not fix the order in which the two sides of |
  // are evaluated.
  const std::uint8_t lo = platform::InPort(port);
  return lo | (platform::InPort(port) << 8);
}

// In mode 3 a divisor of 1000 reads 1000 - 2 * 3 = 994 after three clocks and is loaded again at
// clock 500. With 7, the chip loads 6 and reads 6, 4, 2, 0 over four clocks, then 6, 4, 2 over
// three. A divisor of 0 stands for 65536, so three clocks leave 65530.
TEST(Timer, CountsAsTheChipDoesInItsMode) {
  struct Case {
    std::uint8_t control;  // channel 0, low then high byte
    std::uint32_t divisor;
    std::uint64_t clocks;
    std::uint32_t count;
  } cases[] = {
      // Mode 3: down by two, twice a period.
      {0x36, 1000, 3, 994},
      {0x36, 1000, 499, 2},
      {0x36, 1000, 500, 1000},
      {0x36, 1000, 501, 998},
      {0x36, 1000, 999, 2},
      {0x36, 1000, 1003, 994},
      // An odd count: N - 1 loaded, one clock more in the high half.
      {0x36, 7, 3, 0},
      {0x36, 7, 4, 6},
      {0x36, 7, 6, 2},
      {0x36, 7, 7, 6},
      {0x36, 7, 10, 0},
      {0x36, 65535, 60, 65534 - 120},
      {0x36, 0, 3, 65530},
      // Mode 2: down by one.
      {0x34, 1000, 3, 997},
      {0x34, 1000, 999, 1},
      {0x34, 1000, 1000, 1000},
  };
  for (const Case& c : cases) {
    testing_support::TestMachine tm;
    platform::Machine& m = tm.machine();
    platform::OutPort(0x43, c.control);
    platform::OutPort(0x40, static_cast<std::uint8_t>(c.divisor));
    platform::OutPort(0x40, static_cast<std::uint8_t>(c.divisor >> 8));
    // The latch command's OUT comes at the clock asked for (at least 3 clocks
    // after the load: an OUT takes that long).
    const std::uint64_t loaded = m.pit.ch0_period_start_cycles;
    m.AdvanceTo(platform::PitCyclesToNs(loaded + c.clocks) + 1 - platform::kPortIoNs);
    EXPECT_EQ(ReadCount(0), c.count & 0xFFFF)
        << std::hex << int(c.control) << std::dec << " " << c.divisor << " " << c.clocks;
  }
}

TEST(Timer, AControlWordToChannelTwoRestartsItsCount) {
  testing_support::TestMachine tm;
  platform::Machine& m = tm.machine();
  const auto count = [](bool control_word) {
    if (control_word) platform::OutPort(0x43, 0xB6);
    platform::OutPort(0x42, 0xE8);
    platform::OutPort(0x42, 0x03);  // 1000, mode 3
  };
  // Opens the gate of channel 2, without which it would not count in mode 3.
  platform::OutPort(0x61, 0x03);
  count(true);
  m.Advance(platform::PitCyclesToNs(300));
  // The same count again without a control word: the wave runs on, about
  // 300 clocks into its first half.
  count(false);
  // Some 300 clocks at two a clock bring 1000 down to about 400; a restart would read close to
  // 1000.
  EXPECT_LT(ReadCount(2), 500u);
  // With one, the count starts again.
  count(true);
  // Above 980 means that fewer than ten clocks have passed since the load, just the time of the
  // port accesses.
  EXPECT_GT(ReadCount(2), 980u);
}

TEST(Timer, MidnightWrapsTheCountAndSetsTheFlag) {
  testing_support::TestMachine tm;
  platform::SetBiosTickCount(platform::kTicksPerDay - 1);
  // A tick takes about 55 ms, so 60 ms hold the one that ends the day.
  platform::Delay(60);
  EXPECT_EQ(tm.machine().bios.tick_count, 0u);
  EXPECT_EQ(platform::BiosMidnightFlag(), 1);
}

TEST(Keyboard, ExtendedKeysReadAsZeroThenScanCode) {
  testing_support::TestMachine tm;
  tm.machine().TypeKey({0x48, 0});
  tm.machine().TypeKey({0x1C, 13});
  ASSERT_TRUE(platform::KeyPressed());
  EXPECT_EQ(platform::ReadKey(), 0);
  // The 0 just read announced an extended key; its scan code 48h, which is 72, is still to come.
  EXPECT_TRUE(platform::KeyPressed());  // the second code is waiting
  EXPECT_EQ(platform::ReadKey(), 72);
  EXPECT_EQ(platform::ReadKey(), 13);
  EXPECT_FALSE(platform::KeyPressed());
}

TEST(Keyboard, BufferHoldsFifteenKeystrokes) {
  platform::KeyBuffer b;
  for (int i = 0; i < 15; ++i) EXPECT_TRUE(b.Push({0, static_cast<std::uint8_t>('a' + i)}));
  EXPECT_FALSE(b.Push({0, 'z'}));
  EXPECT_EQ(b.Pop().ascii, 'a');
  // One Pop makes room for exactly one more keystroke.
  EXPECT_TRUE(b.Push({0, 'z'}));
  EXPECT_EQ(b.Count(), 15);
}

std::vector<int> g_served;
// With Eoi false the line stays in service after the handler returns, which is what blocks the
// lines below it.
template <int Line, bool Eoi>
void NoteLine() {
  g_served.push_back(Line);
  if (Eoi) platform::OutPort(0x20, 0x20);
}

TEST(Interrupts, AHandlerWithoutItsEoiBlocksItsLineAndTheLowerOnes) {
  testing_support::TestMachine tm;
  platform::Machine& m = tm.machine();
  platform::SetIntVec(0x0A, NoteLine<2, true>);
  platform::SetIntVec(0x0B, NoteLine<3, false>);  // forgets its EOI
  platform::SetIntVec(0x0D, NoteLine<5, true>);
  platform::SetIntVec(0x0F, NoteLine<7, true>);
  g_served.clear();
  m.RaiseIrq(3);
  EXPECT_EQ(m.pic.InService(), 1u << 3);
  for (const int line : {7, 5, 3}) m.RaiseIrq(line);
  EXPECT_EQ(g_served, std::vector<int>{3}) << "3, 5 and 7 wait";
  // A line above it still comes through, the timer too.
  m.RaiseIrq(2);
  EXPECT_EQ(g_served, (std::vector<int>{3, 2}));
  const std::uint32_t ticks = m.bios.tick_count;
  platform::Delay(200);
  EXPECT_GT(m.bios.tick_count, ticks);
  EXPECT_EQ(g_served, (std::vector<int>{3, 2}));
  // The EOI, late: the waiting 3 comes first and blocks again.
  platform::OutPort(0x20, 0x20);
  EXPECT_EQ(g_served, (std::vector<int>{3, 2, 3}));
  // A specific EOI for line 3: then 5 and 7, in their order.
  platform::OutPort(0x20, 0x63);
  EXPECT_EQ(g_served, (std::vector<int>{3, 2, 3, 5, 7}));
  EXPECT_EQ(m.pic.InService(), 0u);
}

TEST(Interrupts, Port20hReadsTheRequestsOrAfter0BhTheLinesInServiceAndPort21hTheMask) {
  testing_support::TestMachine tm;
  platform::SetIntVec(0x0B, NoteLine<3, false>);
  platform::SetIntVec(0x0C, NoteLine<4, true>);
  g_served.clear();
  platform::OutPort(0x21, 0x10);
  EXPECT_EQ(platform::InPort(0x21), 0x10);
  tm.machine().RaiseIrq(3);
  tm.machine().RaiseIrq(4);  // masked: stays a request
  EXPECT_EQ(platform::InPort(0x20) & 0x18, 0x10) << "requests at first";
  platform::OutPort(0x20, 0x0B);
  EXPECT_EQ(platform::InPort(0x20) & 0x18, 0x08) << "in service after 0Bh";
  platform::OutPort(0x20, 0x0A);
  EXPECT_EQ(platform::InPort(0x20) & 0x18, 0x10) << "requests again after 0Ah";
  // Unmasked, line 4 still waits for line 3's end.
  platform::OutPort(0x21, 0x00);
  EXPECT_EQ(g_served, std::vector<int>{3});
  platform::OutPort(0x20, 0x20);
  EXPECT_EQ(g_served, (std::vector<int>{3, 4}));
}

int g_keys_at_break = -1;

TEST(Keyboard, CtrlBreakEmptiesTheBufferAndStoresAZeroKeystroke) {
  // An empty, a partly filled and a full buffer; in the full one the zero keystroke fits only
  // because the buffer is emptied first.
  for (const int typed : {0, 3, 15}) {
    testing_support::TestMachine tm;
    platform::Machine& m = tm.machine();
    for (int i = 0; i < typed; ++i) m.TypeKey({0x1E, 'a'});
    g_keys_at_break = -1;
    platform::SetIntVec(platform::kVecCtrlBreak, [] { g_keys_at_break = platform::Machine::Current().keys.Count(); });
    m.CtrlBreak();
    // The buffer is empty when interrupt 1Bh runs; 0000h is stored after it.
    EXPECT_EQ(g_keys_at_break, 0) << typed;
    ASSERT_EQ(m.keys.Count(), 1) << typed;
    const platform::Keystroke k = m.keys.Pop();
    EXPECT_EQ(k.scan, 0) << typed;
    EXPECT_EQ(k.ascii, 0) << typed;
  }
}

TEST(Random, SeedGivesTheSameSequenceAndStaysInRange) {
  platform::MachineConfig cfg;
  cfg.seed = 1234;
  testing_support::TestMachine tm(cfg);
  platform::Randomize();
  std::vector<int> a;
  for (int i = 0; i < 50; ++i) a.push_back(platform::Random(49));
  // Starts the sequence again from the configured seed, so the same 50 numbers must come back.
  platform::Randomize();
  for (int i = 0; i < 50; ++i) EXPECT_EQ(platform::Random(49), a[static_cast<std::size_t>(i)]);
  for (int v : a) EXPECT_LT(v, 49);
  EXPECT_EQ(platform::Random(0), 0);
}

TEST(Files, IoErrorBlocksLaterOperationsUntilRead) {
  testing_support::TestMachine tm;
  tm.fs().Put("A.DAT", {1, 2, 3, 4});
  platform::File missing;
  missing.Assign("nothing.dat");
  // Fails with error 2, file not found, which stays pending until IOResult reads and clears it.
  missing.Reset(1);
  platform::File a;
  a.Assign("a.dat");
  a.Reset(1);  // skipped: an error is pending
  EXPECT_FALSE(a.IsOpen());
  EXPECT_EQ(platform::IOResult(), 2);
  // The same call works now that the error has been read. A record size of 1 makes FileSize and
  // BlockRead count in bytes.
  a.Reset(1);
  EXPECT_TRUE(a.IsOpen());
  EXPECT_EQ(a.FileSize(), 4);
  std::uint8_t buf[8];
  std::uint16_t got = 0;
  // Asks for 8 bytes of a 4-byte file; since got takes the true count, the short read is no error.
  a.BlockRead(buf, 8, &got);
  EXPECT_EQ(got, 4);
  EXPECT_EQ(platform::IOResult(), 0);
  a.Seek(0);
  a.BlockRead(buf, 8);  // without a count a short read is error 100
  EXPECT_EQ(platform::IOResult(), 100);
}

TEST(Files, NamesAreCaseInsensitiveAndPlain) {
  testing_support::TestMachine tm;
  tm.fs().Put("Hebrew.bin", {9});
  for (const char* name : {"HEBREW.BIN", "hebrew.bin", "Hebrew.Bin"}) {
    platform::File f;
    f.Assign(name);
    f.Reset(1);
    EXPECT_EQ(platform::IOResult(), 0) << name;
  }
  // Paths and drive letters are refused even though the file they end in exists.
  for (const char* name : {"../Hebrew.bin", "sub/Hebrew.bin", "C:Hebrew.bin"}) {
    platform::File f;
    f.Assign(name);
    f.Reset(1);
    EXPECT_NE(platform::IOResult(), 0) << name;
  }
}

}  // namespace
