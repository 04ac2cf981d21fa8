/*
 * Exercises file loading, word access inside byte blocks, and Ctrl-Break handling on an emulated
 * machine. File helpers report failure through their result and screen::FileResult, and the tests
 * also check that no heap block or pending I/O error is left behind. The fixture installs the
 * guard before each of its tests. The last two tests use a bare machine, one to show what a break
 * does without the guard and one to check the clean-up after a runtime error.
 */
#include <gtest/gtest.h>

#include "platform/heap.h"
#include "platform/interrupts.h"
#include "platform/keyboard.h"
#include "platform/ports.h"
#include "screen/guard.h"
#include "tests/test_machine.h"

namespace {

class GuardTest : public ::testing::Test {
 protected:
  // The machine is a member and so exists before the constructor body runs InitGuard, which needs
  // it. The heap is small enough for a test to use up.
  GuardTest() : tm(Config()) { screen::InitGuard(); }
  static platform::MachineConfig Config() {
    platform::MachineConfig c;
    c.heap_bytes = 200000;
    return c;
  }
  testing_support::TestMachine tm;
};

TEST_F(GuardTest, LoadWholeFileSizes) {
  struct Case {
    std::size_t bytes;
    bool loads;
  };
  // 65520 bytes is the largest file accepted, and an empty file counts as a failure.
  for (const Case c : {Case{65520, true}, Case{65521, false}, Case{1, true}, Case{0, false}}) {
    tm.fs().Put("F.BIN", std::vector<std::uint8_t>(c.bytes, 0x5A));
    std::uint16_t size = 99;
    std::uint8_t* p = screen::LoadWholeFile("f.bin", size);
    EXPECT_EQ(p != nullptr, c.loads) << c.bytes;
    EXPECT_EQ(size, c.loads ? c.bytes : 0u) << c.bytes;
    if (p) {
      EXPECT_EQ(p[c.bytes - 1], 0x5A);
      // The caller owns the block and must free it with the size that LoadWholeFile returned.
      platform::FreeMem(p, size);
    }
    EXPECT_EQ(tm.machine().heap.BlocksInUse(), 0u);
  }
}

TEST_F(GuardTest, LoadWholeFileFailuresLeaveNoErrorOrBlock) {
  std::uint16_t size = 7;
  EXPECT_EQ(screen::LoadWholeFile("missing.dat", size), nullptr);
  EXPECT_EQ(size, 0);
  EXPECT_EQ(platform::IOResult(), 0);  // nothing pending for the next operation

  tm.fs().Put("BAD.DAT", std::vector<std::uint8_t>(100, 1));
  tm.fs().failing_reads.insert("BAD.DAT");
  EXPECT_EQ(screen::LoadWholeFile("bad.dat", size), nullptr);
  EXPECT_EQ(platform::IOResult(), 0);
  EXPECT_EQ(tm.machine().heap.BlocksInUse(), 0u);

  // Not enough heap for the file.
  tm.fs().Put("BIG.DAT", std::vector<std::uint8_t>(60000, 1));
  // Three blocks take 195000 of the 200000 bytes, so 60000 can't be found in one piece.
  platform::HeapBlock hog(65000);
  platform::HeapBlock hog2(65000);
  platform::HeapBlock hog3(65000);
  ASSERT_LT(platform::MaxAvail(), 60000u);
  EXPECT_EQ(screen::LoadWholeFile("big.dat", size), nullptr);
  EXPECT_EQ(size, 0);
}

TEST_F(GuardTest, ShortReadFailsWith234AndClosesTheFile) {
  tm.fs().Put("T.DAT", {1, 2, 3});
  platform::File f;
  f.Assign("t.dat");
  ASSERT_TRUE(screen::TryOpen(f));
  std::uint8_t buf[4];
  // One byte is left after position 2 and two are asked for.
  ASSERT_TRUE(screen::TrySeek(f, 2));
  EXPECT_FALSE(screen::TryRead(f, buf, 2));
  EXPECT_EQ(screen::FileResult, 234);
  EXPECT_FALSE(f.IsOpen());

  platform::File g;
  g.Assign("none.dat");
  EXPECT_FALSE(screen::TryOpen(g));
  EXPECT_EQ(screen::FileResult, 2);
}

TEST_F(GuardTest, WordsInsideABlock) {
  std::uint8_t block[5] = {0, 0xFF, 0x7F, 0, 0};
  EXPECT_EQ(screen::WordAt(block + 1), 0x7FFF);
  // The word is stored low byte first at an odd offset: FF 7F is 7FFFh, and adding 1 has to carry
  // into the second byte to give 8000h.
  screen::AddToWord(block + 1, 1);
  EXPECT_EQ(screen::WordAt(block + 1), 0x8000);
  screen::AddToWord(block + 1, -0x7FFF);
  EXPECT_EQ(screen::WordAt(block + 1), 0x0001);
}

TEST_F(GuardTest, CtrlBreakDuringAWaitChangesNothingButTheKeysTypedBefore) {
  tm.machine().TypeKey({0x1E, 'a'});
  // The break throws away the 'a' typed before it.
  tm.machine().CtrlBreak();
  // The BIOS empties its buffer and leaves a 0000h keystroke; the console
  // passes over it, so a wait goes on waiting.
  EXPECT_NO_THROW(EXPECT_FALSE(platform::KeyPressed()));
  EXPECT_TRUE(tm.machine().keys.Empty());
  // A break between two keys leaves the later one to be read.
  tm.machine().CtrlBreak();
  tm.machine().TypeKey({0x1C, '\r'});
  EXPECT_NO_THROW({
    ASSERT_TRUE(platform::KeyPressed());
    EXPECT_EQ(platform::ReadKey(), '\r');
  });
  // ReadKey itself skips a break keystroke that heads the buffer.
  tm.machine().CtrlBreak();
  // A key without a character is read in two calls, first 0 and then its scan code 48h.
  tm.machine().TypeKey({0x48, 0});
  EXPECT_NO_THROW({
    EXPECT_EQ(platform::ReadKey(), 0);
    EXPECT_EQ(platform::ReadKey(), 0x48);
  });
}

TEST(GuardBreak, WithoutTheGuardTheConsoleEndsTheProgram) {
  testing_support::TestMachine tm;
  tm.machine().CtrlBreak();
  // With no guard installed, the next console call after the break throws ProgramHalt.
  EXPECT_THROW(platform::KeyPressed(), platform::ProgramHalt);
}

void FailingProgram() {
  screen::InitGuard();
  // The two low bits of port 61h switch the speaker; both are left on so that the exit code has
  // something to turn off.
  platform::OutPort(0x61, 0x03);  // speaker on
  platform::RunError(201);
}

TEST(GuardExit, ARuntimeErrorStillRestoresTheBreakVectorAndSilencesTheSpeaker) {
  testing_support::TestMachine tm;
  // Taken before the program runs, while the vector still has the value that must come back.
  const platform::InterruptHandler original = platform::GetIntVec(platform::kVecCtrlBreak);
  ::testing::internal::CaptureStderr();
  const int code = platform::RunProgram(FailingProgram);
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(code, 201);
  EXPECT_NE(err.find("Runtime error 201"), std::string::npos);
  EXPECT_EQ(platform::GetIntVec(platform::kVecCtrlBreak), original);
  EXPECT_EQ(tm.machine().speaker.value & 3, 0);
  // The exit chain must be empty again, with no handler of the finished program left in it.
  EXPECT_EQ(platform::GetExitProc(), nullptr);
}

}  // namespace
