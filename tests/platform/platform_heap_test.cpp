/*
 * Tests the heap at two levels: a bare Heap, whose blocks are released by pointer and size, and
 * GetMem and FreeMem, which work on the current machine's heap and so need a TestMachine first. At
 * the second level a refused request or release surfaces as ProgramHalt, unless a heap error hook
 * takes the failed request over.
 */
#include <gtest/gtest.h>

#include "platform/heap.h"
#include "tests/test_machine.h"

namespace {

using platform::Heap;

TEST(Heap, FirstFitReusesAndMergesFreedBlocks) {
  Heap h(1024);
  std::uint8_t* a = h.Allocate(100);  // 104 with rounding
  std::uint8_t* b = h.Allocate(200);
  std::uint8_t* c = h.Allocate(300);
  ASSERT_TRUE(a && b && c);
  EXPECT_EQ(h.TotalFree(), 1024u - 104 - 200 - 304);
  EXPECT_TRUE(h.Release(b, 200));
  // The hole left by b is used before the tail.
  EXPECT_EQ(h.LargestFree(), 1024u - 104 - 200 - 304);
  // The freed a joins the hole of b, and c then closes the gap to the tail, leaving one block of
  // 1024.
  EXPECT_TRUE(h.Release(a, 100));
  EXPECT_TRUE(h.Release(c, 300));
  EXPECT_EQ(h.LargestFree(), 1024u);
  EXPECT_EQ(h.BlocksInUse(), 0u);
}

TEST(Heap, RefusesReleaseOfWrongSizeOrForeignPointer) {
  Heap h(1024);
  std::uint8_t* a = h.Allocate(64);
  std::uint8_t other[8];
  EXPECT_FALSE(h.Release(a, 65));
  EXPECT_FALSE(h.Release(other, 8));
  EXPECT_TRUE(h.Release(a, 64));
  EXPECT_FALSE(h.Release(a, 64));  // twice
}

TEST(Heap, LimitsOfOneBlock) {
  Heap h(200000);
  EXPECT_EQ(h.Allocate(0), nullptr);
  EXPECT_EQ(h.Allocate(platform::kMaxHeapBlock + 1), nullptr);
  EXPECT_NE(h.Allocate(platform::kMaxHeapBlock), nullptr);
}

int HookNil(std::uint16_t) { return 1; }

TEST(Heap, GetMemGoesThroughTheHeapErrorHook) {
  platform::MachineConfig cfg;
  cfg.heap_bytes = 4096;
  testing_support::TestMachine tm(cfg);
  // Without a hook a failed request is run-time error 203.
  try {
    platform::GetMem(8192);
    FAIL() << "no run-time error";
  } catch (const platform::ProgramHalt& h) {
    EXPECT_TRUE(h.runtime_error);
    EXPECT_EQ(h.code, 203);
  }
  // A hook that returns 1 turns the failure into a null pointer instead of a halt.
  platform::SetHeapError(HookNil);
  EXPECT_EQ(platform::GetMem(8192), nullptr);
  {
    platform::HeapBlock b(1000);
    ASSERT_TRUE(b);
    EXPECT_EQ(platform::MaxAvail(), 4096u - 1000);
  }
  EXPECT_EQ(platform::MaxAvail(), 4096u);
}

TEST(Heap, FreeMemWithAnotherSizeIsARuntimeError) {
  testing_support::TestMachine tm;
  std::uint8_t* p = platform::GetMem(50);
  ASSERT_NE(p, nullptr);
  // Both 50 and 51 round up to 56, so it is the size asked for that must match. The refused call
  // leaves p allocated for the right one below.
  EXPECT_THROW(platform::FreeMem(p, 51), platform::ProgramHalt);
  platform::FreeMem(p, 50);
}

}  // namespace
