/*
 * Exercises the timing and hand-over between an emulated machine and its host. Pacer relates
 * emulated to wall nanoseconds and marks frame boundaries, MickeyCounter gathers host motion into
 * mickeys, and SampleRing queues samples until they are pulled. The Pacer tests pass their times
 * in as plain numbers, so the results do not depend on the speed of the machine. All three classes
 * carry state from call to call, so the order of calls within a test matters.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "host/mickeys.h"
#include "host/pacer.h"
#include "host/sample_ring.h"

namespace {

using host::MickeyCounter;
using host::Pacer;
using host::SampleRing;

constexpr std::uint64_t kMs = 1'000'000;

TEST(Pacer, LeadIsHowFarTheEmulatedClockIsAhead) {
  // The clocks start at unrelated values, so only the time since the start counts: 30 ms emulated
  // against 10 ms wall is 20 ms ahead, and against 50 ms is 20 ms behind.
  Pacer p(5000 * kMs, 777 * kMs);
  EXPECT_EQ(p.Lead(5000 * kMs, 777 * kMs), 0);
  EXPECT_EQ(p.Lead(5030 * kMs, 787 * kMs), static_cast<std::int64_t>(20 * kMs));
  EXPECT_EQ(p.Lead(5030 * kMs, 827 * kMs), -static_cast<std::int64_t>(20 * kMs));
  EXPECT_EQ(p.WallAt(5100 * kMs), 877 * kMs);
  EXPECT_EQ(p.EmulatedAt(877 * kMs), 5100 * kMs);
}

TEST(Pacer, FallingFarBehindLinesTheClocksUpAgain) {
  Pacer p(0, 1000 * kMs);
  // 300 ms behind: forgiven, so the emulated clock does not race to catch up.
  EXPECT_EQ(p.Lead(100 * kMs, 1400 * kMs), 0);
  // The call before made 100 ms and 1400 ms the new common origin; from the old one this would be
  // 290 ms behind.
  EXPECT_EQ(p.Lead(110 * kMs, 1400 * kMs), static_cast<std::int64_t>(10 * kMs));
  EXPECT_EQ(p.WallAt(100 * kMs), 1400 * kMs);
  // Just within the limit: kept.
  Pacer q(0, 0);
  EXPECT_EQ(q.Lead(0, static_cast<std::uint64_t>(Pacer::kMaxLagNs)), -Pacer::kMaxLagNs);
}

TEST(Pacer, SeventyFramesASecond) {
  Pacer p(123456789, 0);
  int frames = 0;
  std::uint64_t t = 123456789;
  for (int step = 0; step < 10000; ++step) {
    t += 100'000;  // 0.1 ms steps over one second
    // Read first, because FramePassed moves the boundary on once it has been reached.
    const std::uint64_t next = p.NextFrameAt();
    const bool passed = p.FramePassed(t);
    EXPECT_EQ(passed, t >= next) << "at step " << step;
    frames += passed;
  }
  EXPECT_EQ(frames, 70);
  // A jump over several boundaries is one frame.
  EXPECT_TRUE(p.FramePassed(t + 500 * kMs));
  EXPECT_FALSE(p.FramePassed(t + 500 * kMs));
}

TEST(Pacer, FrameCountHoldsOverLongRuns) {
  Pacer p(0, 0);
  // A frame length cut to 14285714 ns would run 1.728 ms short over a day's 6,048,000 frames,
  // which the exact check on NextFrameAt would catch.
  const std::uint64_t day = 24ull * 3600 * 1000 * kMs;
  EXPECT_TRUE(p.FramePassed(day - 1));
  EXPECT_EQ(p.NextFrameAt(), day);  // 70 * 86400 frames end exactly at the day
  EXPECT_FALSE(p.FramePassed(day - 1));
  EXPECT_TRUE(p.FramePassed(day));
  EXPECT_FALSE(p.FramePassed(day));
}

struct MickeyCase {
  const char* name;
  std::vector<std::pair<int, int>> moves;  // host units
  int want_dx, want_dy;
};

TEST(MickeyCounter, HostMotionAddsUpToMickeys) {
  const int u = host::kHostUnitsPerMickey;
  const MickeyCase cases[] = {
      {"one line down in single units", std::vector<std::pair<int, int>>(18 * u, {0, 1}), 0, 18},
      {"one line up in one move", {{0, -18 * u}}, 0, -18},
      {"slow sideways motion", std::vector<std::pair<int, int>>(3 * u + 1, {1, 0}), 3, 0},
      {"short of one mickey", {{u - 1, -(u - 1)}}, 0, 0},
      {"back and forth cancels", {{0, u - 1}, {0, -(u - 1)}, {0, u - 1}}, 0, 0},
      {"reversal keeps the remainder's sign", {{0, u / 2}, {0, -u}}, 0, 0},
  };
  for (const MickeyCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new counter for each case, since the remainder carries from one Add to the next.
    MickeyCounter m;
    int dx = 0;
    int dy = 0;
    for (const auto& [x, y] : c.moves) {
      const auto r = m.Add(x, y);
      dx += r.dx;
      dy += r.dy;
    }
    EXPECT_EQ(dx, c.want_dx);
    EXPECT_EQ(dy, c.want_dy);
  }
}

TEST(MickeyCounter, ResetDropsTheRemainder) {
  MickeyCounter m(8);
  // Eight units make a mickey here. Had the 7 stayed, the next single unit would complete one;
  // after Reset it takes 1 + 7.
  m.Add(0, 7);
  m.Reset();
  EXPECT_EQ(m.Add(0, 1).dy, 0);
  EXPECT_EQ(m.Add(0, 7).dy, 1);
}

std::vector<std::int16_t> Range(int from, int count) {
  std::vector<std::int16_t> v;
  for (int i = 0; i < count; ++i) v.push_back(static_cast<std::int16_t>(from + i));
  return v;
}

TEST(SampleRing, OrderUnderrunAndOverflow) {
  SampleRing r(8);
  const auto a = Range(1, 5);
  r.Push(a.data(), a.size());
  std::vector<std::int16_t> out(3);
  EXPECT_EQ(r.Pull(out.data(), 3), 3u);
  EXPECT_EQ(out, Range(1, 3));
  // Wraps round the end of the buffer.
  const auto b = Range(6, 6);
  r.Push(b.data(), b.size());
  EXPECT_EQ(r.Level(), 8u);
  // Filled with 99 so that the zeros checked below can only come from Pull.
  out.assign(10, 99);
  // Underrun: the rest is silence.
  EXPECT_EQ(r.Pull(out.data(), 10), 8u);
  EXPECT_EQ(std::vector<std::int16_t>(out.begin(), out.begin() + 8), Range(4, 8));
  EXPECT_EQ(out[8], 0);
  EXPECT_EQ(out[9], 0);
  // Full: the oldest go.
  const auto c = Range(100, 11);
  // Eleven samples into eight places: 100 to 102 are dropped and 103 to 110 stay.
  r.Push(c.data(), c.size());
  out.assign(8, 0);
  EXPECT_EQ(r.Pull(out.data(), 8), 8u);
  EXPECT_EQ(out, Range(103, 8));
}

TEST(SampleRing, TrimKeepsTheNewest) {
  SampleRing r(16);
  const auto a = Range(0, 10);
  r.Push(a.data(), a.size());
  EXPECT_EQ(r.TrimTo(4), 6u) << "dropped";
  EXPECT_EQ(r.Level(), 4u);
  std::vector<std::int16_t> out(4);
  r.Pull(out.data(), 4);
  EXPECT_EQ(out, Range(6, 4));
  EXPECT_EQ(r.TrimTo(4), 0u) << "nothing to trim";
  EXPECT_EQ(r.Level(), 0u);
}

TEST(SampleRing, HandoffBetweenThreadsKeepsEverySampleInOrder) {
  constexpr int kTotal = 200000;
  SampleRing r(kTotal);  // room for all: nothing is dropped
  std::atomic<bool> done{false};
  std::thread producer([&] {
    for (int i = 0; i < kTotal; i += 100) {
      // Values repeat after 30000 to fit 16 bits; 30000 is a multiple of 100, so no chunk runs
      // across the repeat.
      const auto chunk = Range(i % 30000, 100);
      r.Push(chunk.data(), chunk.size());
      if (i % 5000 == 0) std::this_thread::yield();
    }
    done = true;
  });
  int got = 0;
  bool in_order = true;
  std::vector<std::int16_t> out(64);
  while (got < kTotal) {
    const std::size_t n = r.Pull(out.data(), out.size());
    for (std::size_t i = 0; i < n; ++i, ++got) in_order = in_order && out[i] == static_cast<std::int16_t>(got % 30000);
    // Ends the loop if samples were lost, so the test fails on the count instead of spinning for
    // ever.
    if (n == 0 && done && r.Level() == 0) break;
  }
  producer.join();
  EXPECT_TRUE(in_order);
  EXPECT_EQ(got, kTotal);
}

}  // namespace
