/*
 * Checks the path of a one-bit speaker sample: loading it from a file into a heap block, measuring
 * the machine's speed, sending the bits to port 61h and making up the clock ticks lost meanwhile.
 * The emulated machine stamps each port write with its time, so both the values and the spacing of
 * the bits can be compared. Later tests listen to the rendered audio instead, to show that the
 * port writes become the right sound. SampleSpeedAdjust is a global that outlives a machine, so
 * tests that change it set it back to 0.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/bios_data.h"
#include "platform/heap.h"
#include "platform/interrupts.h"
#include "platform/ports.h"
#include "platform/timer.h"
#include "sound/speaker_sample.h"
#include "tests/test_machine.h"

namespace {

using namespace sound;

// Time of one sample bit. 1800 bits, or 225 bytes, fill one BIOS tick of 65536 timer clocks, which
// makes about 30.5 microseconds a bit and about 32 770 bits a second.
constexpr double kStepNs = 65536.0 * 1e9 / (1800.0 * platform::kPitHz);

std::vector<std::uint8_t> Bytes(std::size_t n, std::uint8_t fill) { return std::vector<std::uint8_t>(n, fill); }

struct PortValue {
  std::uint64_t time_ns;
  std::uint8_t value;
};
// Picks the speaker port out of the trace, leaving aside writes to the timer and other ports that
// would upset the counts and intervals.
std::vector<PortValue> Writes61(const platform::Machine& m) {
  std::vector<PortValue> v;
  for (const platform::PortWrite& w : m.ports.Trace()) {
    if (w.port == 0x61) v.push_back({w.time_ns, w.value});
  }
  return v;
}

TEST(LoadSample, ReadsTheWholeFileOrGivesNil) {
  struct Case {
    const char* name;
    std::size_t file_bytes;  // 0: no file
    std::size_t heap_bytes;
    bool loads;
  };
  // The limits differ: 65535 bytes still fit the 16-bit size but not one heap block, whose largest
  // is 65520, and 70 000 fit neither. The last case fails on free memory alone. A failed load must
  // leave nil, size 0 and no block behind.
  const Case cases[] = {
      {"a sample", 1000, 420 * 1024, true},
      {"the largest heap block", 65520, 420 * 1024, true},
      {"beyond one heap block", 65535, 420 * 1024, false},
      {"missing", 0, 420 * 1024, false},
      {"70 000 bytes", 70000, 420 * 1024, false},
      {"larger than the largest free block", 20000, 16 * 1024, false},
  };
  for (const Case& c : cases) {
    platform::MachineConfig cfg;
    cfg.heap_bytes = c.heap_bytes;
    testing_support::TestMachine tm(cfg);
    std::vector<std::uint8_t> content(c.file_bytes);
    // Since 7 is odd, the pattern takes 256 different values before it repeats, so data shifted by
    // a few bytes would not compare equal.
    for (std::size_t i = 0; i < content.size(); ++i) content[i] = static_cast<std::uint8_t>(i * 7 + 3);
    if (c.file_bytes) tm.fs().Put("VT4.PCD", content);
    // A non-zero start value shows that a failed load really clears the size. The name is also
    // given in the other letter case than the stored file.
    std::uint16_t size = 1234;
    std::uint8_t* p = LoadSample("vt4.pcd", size);
    EXPECT_EQ(platform::IOResult(), 0) << "an error left pending, " << c.name;
    if (!c.loads) {
      EXPECT_EQ(p, nullptr) << c.name;
      EXPECT_EQ(size, 0) << c.name;
      EXPECT_EQ(tm.machine().heap.BlocksInUse(), 0u) << c.name;
      continue;
    }
    ASSERT_NE(p, nullptr) << c.name;
    ASSERT_EQ(size, c.file_bytes) << c.name;
    EXPECT_TRUE(std::equal(content.begin(), content.end(), p)) << c.name;
    EXPECT_EQ(tm.machine().heap.BlocksInUse(), 1u);
    // The block belongs to the caller, who has to give it back with the size that LoadSample
    // reported.
    platform::FreeMem(p, size);
  }
}

// One pass of the loop is one read of the tick byte: the count is the tick
// period over the cost of that read.
TEST(MeasureTickLoops, CountsPollsOverOneTick) {
  for (std::uint32_t divisor : {65536u, 32767u, 4000u}) {
    testing_support::TestMachine tm;
    platform::OutPort(0x43, 0x36);
    // A divisor of 65536 goes out as two zero bytes, which the timer takes as 65536. 32767 goes
    // out as FFh, 7Fh.
    platform::OutPort(0x40, static_cast<std::uint8_t>(divisor));
    platform::OutPort(0x40, static_cast<std::uint8_t>(divisor >> 8));
    const std::uint16_t low = MeasureTickLoops();
    const double expected = platform::PitCyclesToNs(divisor) / double{platform::kMemoryPollNs};
    EXPECT_NEAR(TickLoops, expected, 2.0) << divisor;
    // The return value is just the low 16 bits; the full count is in TickLoops, which can be
    // larger.
    EXPECT_EQ(low, static_cast<std::uint16_t>(TickLoops));
  }
}

TEST(SpeedClass, ByMeasuredCount) {
  struct Case {
    std::int32_t count;
    SpeedClass cls;
    int wait;
  };
  // Each class is tested at its first and last count, such as 4500 and 7999. In the counted loop
  // the wait is count / 1280 + 1 in whole numbers: 12799 gives 9 + 1 = 10 and 12800 gives 10 + 1 =
  // 11. Below 4500 there is no wait, so 1279 gives 0.
  const Case cases[] = {
      {0, SpeedClass::kNone, 0},
      {4499, SpeedClass::kNone, 0},
      {4500, SpeedClass::kNops23, 23},
      {7999, SpeedClass::kNops23, 23},
      {8000, SpeedClass::kNops27, 27},
      {8699, SpeedClass::kNops27, 27},
      {8700, SpeedClass::kNops47, 47},
      {9899, SpeedClass::kNops47, 47},
      {9900, SpeedClass::kCountedLoop, 8},
      {54925, SpeedClass::kCountedLoop, 43},
      {1279, SpeedClass::kNone, 0},
      {12800, SpeedClass::kCountedLoop, 11},
      {12799, SpeedClass::kCountedLoop, 10},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SpeedClassOf(c.count), c.cls) << c.count;
    EXPECT_EQ(WaitOf(c.count), c.wait) << c.count;
  }
}

// Values written to port 61h for a sample, as the count decides the bits
// besides the data line.
TEST(PlaySample, BitsGoOutFromBitZeroAtTheTargetRate) {
  struct Case {
    const char* name;
    std::vector<std::uint8_t> data;
    std::int32_t adjust;
    std::uint8_t port_before;
    std::vector<std::uint8_t> written;
  };
  // Each bit goes to bit 1 of the port, lowest first, so A5h gives 2, 0, 2, 0, 0, 2, 0, 2. One
  // closing write follows the data, hence 8 writes per byte plus one. In the last case 4Dh without
  // its two low bits is 4Ch, a one makes it 4Eh, and the closing write puts 4Dh back.
  const Case cases[] = {
      {"byte 01h", {0x01}, 0, 0x00, {2, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"byte 80h", {0x80}, 0, 0x00, {0, 0, 0, 0, 0, 0, 0, 2, 0}},
      {"two bytes", {0xA5, 0x0F}, 0, 0x4D, {2, 0, 2, 0, 0, 2, 0, 2, 2, 2, 2, 2, 0, 0, 0, 0, 0}},
      {"a slow count clears the other bits", {0x01}, -50000, 0x4D, {2, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"a count of 65536 keeps them", {0x01}, 70000, 0x4D, {0x4E, 0x4C, 0x4C, 0x4C, 0x4C, 0x4C, 0x4C, 0x4C, 0x4D}},
  };
  for (const Case& c : cases) {
    testing_support::TestMachine tm;
    platform::OutPort(0x61, c.port_before);
    // The adjustment is added to the measured speed count, which lets a case reach either side of
    // 65536 on the same machine.
    SampleSpeedAdjust = c.adjust;
    tm.machine().ports.StartTrace();
    PlaySample({c.data.data(), static_cast<std::uint16_t>(c.data.size())});
    const std::vector<PortValue> w = Writes61(tm.machine());
    ASSERT_EQ(w.size(), c.written.size()) << c.name;
    for (std::size_t i = 0; i < w.size(); ++i) {
      EXPECT_EQ(w[i].value, c.written[i]) << c.name << ", write " << i;
      if (i > 0) {
        // The closing write keeps the same distance as the data bits, so the last bit is held for
        // its full time.
        EXPECT_NEAR(static_cast<double>(w[i].time_ns - w[i - 1].time_ns), kStepNs, 1.0) << c.name << ", write " << i;
      }
    }
    // Playing holds interrupts off to keep the bits evenly spaced; they must be on again
    // afterwards or the clock would stop.
    EXPECT_TRUE(platform::InterruptsEnabled());
  }
  SampleSpeedAdjust = 0;
}

TEST(PlaySample, SizeZeroPlaysNothing) {
  testing_support::TestMachine tm;
  const std::uint8_t byte = 0xFF;
  // The unchanged tick count shows that an empty sample also skips the speed measurement, which
  // would have to wait for a tick.
  const std::uint32_t t0 = tm.machine().bios.tick_count;
  tm.machine().ports.StartTrace();
  PlaySample({&byte, 0});
  EXPECT_TRUE(tm.machine().ports.Trace().empty());
  EXPECT_EQ(tm.machine().bios.tick_count, t0);
}

TEST(ClockCorrection, OneTickPer225BytesAndMidnight) {
  struct Case {
    std::uint16_t bytes;
    std::uint32_t count_before;
    std::uint8_t midnight_before;
    std::uint32_t count_after;
    std::uint8_t midnight_after;
  };
  // The correction is bytes / 225 in whole numbers, so 449 bytes give one tick and 450 give two.
  // The day ends at 1800B0h: from 1800AFh two ticks lead to 0 and then 1, and the midnight flag
  // goes up by one, from 1 to 2 if it was already set. 57375 bytes are 255 ticks.
  const Case cases[] = {
      {225, 1000, 0, 1001, 0},
      {224, 1000, 0, 1000, 0},
      {449, 1000, 0, 1001, 0},
      {450, 1000, 0, 1002, 0},
      {450, 0x1800AF, 0, 1, 1},
      {450, 0x1800AF, 1, 1, 2},
      {225, 0x1800AE, 0, 0x1800AF, 0},
      {225, 0x1800AF, 0, 0, 1},
      {224, 0x1800AF, 0, 0x1800AF, 0},
      {57375, 5, 0, 260, 0},
      {57375, 0x180000, 0, 0x1800FF - 0x1800B0, 1},
  };
  for (const Case& c : cases) {
    testing_support::TestMachine tm;
    platform::SetBiosTickCount(c.count_before);
    platform::SetBiosMidnightFlag(c.midnight_before);
    CorrectBiosClock(c.bytes);
    EXPECT_EQ(tm.machine().bios.tick_count, c.count_after) << c.bytes << " at " << c.count_before;
    EXPECT_EQ(tm.machine().bios.midnight, c.midnight_after) << c.bytes << " at " << c.count_before;
  }
}

// An interrupt handler takes no arguments, so the times are collected in a global that each case
// clears first.
std::vector<std::uint64_t> g_tick_times;
void RecordTick() { g_tick_times.push_back(platform::Machine::Current().clock.Nanos()); }

// The ticks served (none while the sample plays) plus the correction make up
// the whole change of the count.
TEST(PlaySample, NoTickIsServedWhilePlayingAndTheCorrectionIsAdded) {
  struct Case {
    std::uint16_t bytes;
    std::uint32_t correction;
  };
  for (const Case c : {Case{225, 1}, Case{224, 0}, Case{2250, 10}}) {
    testing_support::TestMachine tm;
    g_tick_times.clear();
    platform::SetIntVec(platform::kVecUserTick, RecordTick);
    const std::vector<std::uint8_t> data = Bytes(c.bytes, 0x5A);
    const std::uint32_t before = tm.machine().bios.tick_count;
    tm.machine().ports.StartTrace();
    PlaySample({data.data(), c.bytes});
    const std::vector<PortValue> w = Writes61(tm.machine());
    ASSERT_EQ(w.size(), 8u * c.bytes + 1);
    EXPECT_NEAR(static_cast<double>(w.back().time_ns - w.front().time_ns), 8.0 * c.bytes * kStepNs, 2.0);
    for (std::uint64_t t : g_tick_times) {
      // The comparison is strict: a tick may be served right at the first or last write, but not
      // between them.
      EXPECT_FALSE(t > w.front().time_ns && t < w.back().time_ns) << "tick served at " << t;
    }
    // Ticks served before and after playing, including those of the speed measurement, are counted
    // by the handler; the rest of the change must be the correction.
    EXPECT_EQ(tm.machine().bios.tick_count - before, g_tick_times.size() + c.correction) << c.bytes;
  }
}

// A pattern of 16 ones and 16 zeros comes out of the audio output as a tone
// of 32 770 / 32 Hz.
TEST(PlaySample, AudioOutputCarriesTheSamplesAtTheTargetRate) {
  testing_support::TestMachine tm;
  std::vector<std::uint8_t> data;
  for (int i = 0; i < 2048; ++i) {
    for (std::uint8_t b : {0xFF, 0xFF, 0x00, 0x00}) data.push_back(b);
  }
  platform::Machine& m = tm.machine();
  // Sound rendered so far is taken and thrown away, so that what is queued later begins with the
  // sample.
  m.audio.RenderUntil(m.clock.Nanos());
  std::vector<std::int16_t> skip(m.audio.Queued());
  m.audio.Take(skip.data(), skip.size());
  PlaySample({data.data(), static_cast<std::uint16_t>(data.size())});
  m.audio.RenderUntil(m.clock.Nanos());
  std::vector<std::int16_t> out(m.audio.Queued());
  out.resize(m.audio.Take(out.data(), out.size()));
  // Rising crossings through the mean, over the part where the sample plays.
  std::size_t first = 0;
  while (first < out.size() && out[first] == 0) ++first;
  std::size_t last = out.size();
  while (last > first && out[last - 1] == 0) --last;
  ASSERT_GT(last - first, 10000u);
  double mean = 0;
  for (std::size_t i = first; i < last; ++i) mean += out[i];
  mean /= static_cast<double>(last - first);
  std::vector<double> rises;
  for (std::size_t i = first + 1; i < last; ++i) {
    const double a = out[i - 1] - mean, b = out[i] - mean;
    // The crossing is placed between two outputs by a straight line. With a = -1 and b = 3 it lies
    // a quarter of the way on, which measures the period more finely than whole outputs would.
    if (a < 0 && b >= 0) rises.push_back(static_cast<double>(i - 1) + a / (a - b));
  }
  ASSERT_GT(rises.size(), 100u);
  // n rising crossings enclose n - 1 periods, so one is taken off the count.
  const double hz = platform::kAudioRate * static_cast<double>(rises.size() - 1) / (rises.back() - rises.front());
  EXPECT_NEAR(hz, 1e9 / (32 * kStepNs), 2.0);
}

// The cone: idle samples (alternate ones and zeros) hum at half level, not
// full-scale clicks, and a held bit rises over a few samples to full level.
TEST(SpeakerCone, SmoothsTheDataLine) {
  struct Case {
    bool cone;
    double max_ripple;  // share of full level between neighbouring outputs
    int max_step;
  };
  for (const Case c : {Case{true, 0.2, 3000}, Case{false, 1.0, platform::SpeakerSound::kLevel}}) {
    testing_support::TestMachine tm;
    platform::Machine& m = tm.machine();
    m.speaker_sound.SetCone(c.cone);
    m.audio.RenderUntil(m.clock.Nanos());
    std::vector<std::int16_t> skip(m.audio.Queued());
    m.audio.Take(skip.data(), skip.size());
    // 55h alternates ones and zeros for about 490 ms, then FFh holds the line high for about 50
    // ms.
    std::vector<std::uint8_t> data(2000, 0x55);
    data.insert(data.end(), 200, 0xFF);
    PlaySample({data.data(), static_cast<std::uint16_t>(data.size())});
    m.audio.RenderUntil(m.clock.Nanos());
    std::vector<std::int16_t> out(m.audio.Queued());
    out.resize(m.audio.Take(out.data(), out.size()));
    std::size_t first = 0;
    while (first < out.size() && out[first] == 0) ++first;
    ASSERT_LT(first + 48 * 500, out.size());
    int lo = 1 << 20, hi = -1, step = 0;
    // Taking 48 outputs as a millisecond, this spans 50 to 450 ms: past the cone's first rise and
    // ahead of the held ones.
    for (std::size_t i = first + 48 * 50; i < first + 48 * 450; ++i) {
      lo = std::min<int>(lo, out[i]);
      hi = std::max<int>(hi, out[i]);
    }
    for (std::size_t i = first + 1; i < out.size(); ++i) step = std::max(step, std::abs(out[i] - out[i - 1]));
    const double mid = (lo + hi) / 2.0;
    // Without the cone the output may jump the whole way between two values, so the middle and the
    // ripple are checked only with it.
    if (c.cone) {
      EXPECT_NEAR(mid, platform::SpeakerSound::kLevel / 2.0, platform::SpeakerSound::kLevel * 0.1);
      EXPECT_LE(hi - lo, c.max_ripple * platform::SpeakerSound::kLevel);
    }
    EXPECT_LE(step, c.max_step) << c.cone;
    // The held ones at the end reach full level.
    std::size_t held = out.size();
    while (held > 0 && out[held - 1] == 0) --held;
    // Stepping back ten outputs from the last non-zero one avoids the edge where the sound falls
    // off.
    EXPECT_NEAR(out[held - 10], platform::SpeakerSound::kLevel, 100) << c.cone;
  }
}

TEST(PlaySampleFile, PlaysAFileAndFreesItsBlock) {
  struct Case {
    const char* file;
    bool plays;
  };
  for (const Case c : {Case{"vt6.dts", true}, Case{"none.dts", false}}) {
    testing_support::TestMachine tm;
    tm.fs().Put("VT6.DTS", Bytes(300, 0x01));
    SampleSpeedAdjust = 123;
    tm.machine().ports.StartTrace();
    PlaySampleFile(c.file);
    // 300 bytes make 2401 writes. The adjustment applies to one playback and is then cleared,
    // while a missing file leaves it at 123.
    EXPECT_EQ(Writes61(tm.machine()).size(), c.plays ? 8u * 300 + 1 : 0u) << c.file;
    EXPECT_EQ(SampleSpeedAdjust, c.plays ? 0 : 123) << c.file;
    EXPECT_EQ(tm.machine().heap.BlocksInUse(), 0u);
  }
  SampleSpeedAdjust = 0;
}

}  // namespace
