/*
 * Checks the machine's timer, keyboard, random numbers and files through the platform calls. A
 * test that uses the free functions or files first makes its own TestMachine, which they then act
 * on. The timer tests let time pass with Delay and compare the BIOS tick count before and after,
 * with the divisor, the interrupt flag or the mask changed in between.
 */
#include <gtest/gtest.h>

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
  // The counter is a global, so a repeated run in the same process would start from the old count
  // without this.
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
  // Command 0x36 selects channel 0 and has the divisor sent low byte first, so the order of the
  // two writes to port 0x40 matters: 0x00 then 0x80 gives 0x8000.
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
  // About 18 ticks fall due in this second, but only one request can wait, so enabling interrupts
  // adds 1 and not 18.
  platform::Delay(1000);
  EXPECT_EQ(tm.machine().bios.tick_count, t0);
  platform::EnableInterrupts();
  EXPECT_EQ(tm.machine().bios.tick_count, t0 + 1);
}

TEST(Timer, MaskedTimerLineCountsNothing) {
  testing_support::TestMachine tm;
  const std::uint32_t t0 = tm.machine().bios.tick_count;
  // Bit 0 of the interrupt mask at port 0x21 is the timer's line.
  platform::OutPort(0x21, 0x01);
  platform::Delay(500);
  EXPECT_EQ(tm.machine().bios.tick_count, t0);
}

TEST(Timer, MidnightWrapsTheCountAndSetsTheFlag) {
  testing_support::TestMachine tm;
  platform::SetBiosTickCount(platform::kTicksPerDay - 1);
  // A tick lasts about 55 ms, so 60 ms holds just the one that takes the count from its last value
  // to 0.
  platform::Delay(60);
  EXPECT_EQ(tm.machine().bios.tick_count, 0u);
  EXPECT_EQ(platform::BiosMidnightFlag(), 1);
}

TEST(Keyboard, ExtendedKeysReadAsZeroThenScanCode) {
  testing_support::TestMachine tm;
  // The scan code comes first, the character second; a character of 0 is what makes ReadKey return
  // 0 and then the scan code, 0x48 = 72.
  tm.machine().TypeKey({0x48, 0});
  tm.machine().TypeKey({0x1C, 13});
  ASSERT_TRUE(platform::KeyPressed());
  EXPECT_EQ(platform::ReadKey(), 0);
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
  EXPECT_TRUE(b.Push({0, 'z'}));
  EXPECT_EQ(b.Count(), 15);
}

TEST(Random, SeedGivesTheSameSequenceAndStaysInRange) {
  platform::MachineConfig cfg;
  cfg.seed = 1234;
  testing_support::TestMachine tm(cfg);
  platform::Randomize();
  std::vector<int> a;
  for (int i = 0; i < 50; ++i) a.push_back(platform::Random(49));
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
  missing.Reset(1);
  platform::File a;
  a.Assign("a.dat");
  a.Reset(1);  // skipped: an error is pending
  EXPECT_FALSE(a.IsOpen());
  // Reading the result also clears it, which is why the same Reset succeeds on the next line.
  EXPECT_EQ(platform::IOResult(), 2);
  a.Reset(1);
  EXPECT_TRUE(a.IsOpen());
  EXPECT_EQ(a.FileSize(), 4);
  std::uint8_t buf[8];
  std::uint16_t got = 0;
  a.BlockRead(buf, 8, &got);
  EXPECT_EQ(got, 4);
  EXPECT_EQ(platform::IOResult(), 0);
  // Back to the start, so that the second read meets the same 4 bytes for 8 wanted and differs
  // only in having no count.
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
  // The file itself exists, so these fail because of the folder or drive in the name.
  for (const char* name : {"../Hebrew.bin", "sub/Hebrew.bin", "C:Hebrew.bin"}) {
    platform::File f;
    f.Assign(name);
    f.Reset(1);
    EXPECT_NE(platform::IOResult(), 0) << name;
  }
}

}  // namespace
