// A resting FM chip sounds exactly as one clocked all the time.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/fm_chip.h"

namespace {

constexpr std::uint64_t kMs = 1'000'000;

// An instrument on the operators of a channel, as the registers take it.
struct Voice {
  std::uint8_t am_vib_mult;  // 20h: tremolo, vibrato, sustaining, KSR, multiplier
  std::uint8_t level;        // 40h: KSL, total level
  std::uint8_t attack_decay;
  std::uint8_t sustain_release;
  std::uint8_t wave;
  std::uint8_t feedback;  // C0h: feedback and connection
};

// The two chips get the same writes at the same times; each is rendered in
// its own slices, so that where a rest begins does not hang on the caller.
class Pair {
 public:
  Pair() : rests_(0, true), clocked_(0, false) {}
  void Write(std::uint8_t reg, std::uint8_t v) {
    for (platform::FmChip* c : {&rests_, &clocked_}) {
      c->WriteAddress(reg);
      c->WriteData(v, now_);
    }
  }
  void SetVoice(int ch, const Voice& v) {
    static constexpr std::uint8_t kOp[9] = {0, 1, 2, 8, 9, 10, 16, 17, 18};
    for (const std::uint8_t op : {kOp[ch], static_cast<std::uint8_t>(kOp[ch] + 3)}) {
      Write(0x20 + op, v.am_vib_mult);
      Write(0x40 + op, v.level);
      Write(0x60 + op, v.attack_decay);
      Write(0x80 + op, v.sustain_release);
      Write(0xE0 + op, v.wave);
    }
    Write(0xC0 + ch, v.feedback);
  }
  void Note(int ch, std::uint16_t fnum, int block, bool on) {
    Write(0xA0 + ch, fnum & 0xFF);
    Write(0xB0 + ch, static_cast<std::uint8_t>((on ? 0x20 : 0) | block << 2 | fnum >> 8));
  }
  // Moves time on and renders both chips up to it.
  void Run(std::uint64_t ns) {
    now_ += ns;
    const std::uint64_t end = platform::AudioSampleAt(now_);
    Render(rests_, rests_out_, end, 997);
    Render(clocked_, clocked_out_, end, 48);
  }
  bool Resting() const { return rests_.Resting(); }
  const std::vector<std::int32_t>& RestsOut() const { return rests_out_; }
  const std::vector<std::int32_t>& ClockedOut() const { return clocked_out_; }

 private:
  static void Render(platform::FmChip& c, std::vector<std::int32_t>& out, std::uint64_t end, std::size_t slice) {
    while (out.size() < end) {
      const std::size_t n = std::min<std::size_t>(slice, end - out.size());
      const std::size_t at = out.size();
      out.resize(at + n, 0);
      c.Render(at, n, out.data() + at);
    }
  }
  platform::FmChip rests_;
  platform::FmChip clocked_;
  std::uint64_t now_ = 0;
  std::vector<std::int32_t> rests_out_, clocked_out_;
};

std::size_t FirstDifference(const std::vector<std::int32_t>& a, const std::vector<std::int32_t>& b) {
  std::size_t i = 0;
  while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
  return i;
}

TEST(FmRest, ARestingChipSoundsAsOneClockedAllTheTime) {
  struct Case {
    const char* what;
    Voice voice;
    bool rhythm;
  } cases[] = {
      {"plain sine", {0x01, 0x10, 0xF4, 0x4F, 0, 0x00}, false},
      {"feedback", {0x01, 0x10, 0xF2, 0x2E, 0, 0x0E}, false},
      {"vibrato and tremolo", {0xC2, 0x08, 0xF3, 0x3D, 0, 0x0A}, false},
      {"other waves", {0x24, 0x12, 0xE5, 0x5F, 2, 0x07}, false},
      {"square wave, additive", {0x03, 0x00, 0xF6, 0x1F, 6, 0x0D}, false},
      {"rhythm section", {0x01, 0x04, 0xF7, 0x2C, 0, 0x06}, true},
  };
  for (const Case& c : cases) {
    Pair p;
    p.Write(0x01, 0x20);  // waveform select
    p.Write(0xBD, c.rhythm ? 0xE0 : 0xC0);
    for (int ch = 0; ch < 9; ++ch) p.SetVoice(ch, c.voice);
    // Channels that are never keyed: one with no frequency, one very low.
    p.Note(7, 0, 0, false);
    p.Note(8, 3, 0, false);
    const std::uint64_t rests[] = {50 * kMs, 1370 * kMs + 123, 4 * kMs, 11000 * kMs + 777, 260 * kMs};
    int rested = 0;
    for (int round = 0; round < 5; ++round) {
      const int ch = round % 5;
      p.Note(ch, static_cast<std::uint16_t>(0x157 + 97 * round), 4 + round % 3, true);
      if (c.rhythm) p.Write(0xBD, static_cast<std::uint8_t>(0xE0 | (1 << (round % 5))));
      p.Run(180 * kMs + 31 * round);
      p.Note(ch, static_cast<std::uint16_t>(0x157 + 97 * round), 4 + round % 3, false);
      if (c.rhythm) p.Write(0xBD, 0xE0);
      p.Run(rests[round]);
      rested += p.Resting();
    }
    p.Run(5 * kMs);
    ASSERT_EQ(p.RestsOut().size(), p.ClockedOut().size()) << c.what;
    EXPECT_EQ(FirstDifference(p.RestsOut(), p.ClockedOut()), p.ClockedOut().size()) << c.what;
    EXPECT_GE(rested, 3) << c.what << ": the chip rests once its notes have died away";
  }
}

TEST(FmRest, ARunningTimerKeepsTheChipAwake) {
  platform::FmChip chip;
  std::vector<std::int32_t> out(48000);
  chip.Render(0, 24000, out.data());
  EXPECT_TRUE(chip.Resting()) << "a chip never keyed rests";
  chip.WriteAddress(0x02);
  chip.WriteData(0x80, 0);
  chip.WriteAddress(0x04);
  chip.WriteData(0x01, 0);  // timer 1 runs
  chip.Render(24000, 12000, out.data() + 24000);
  EXPECT_FALSE(chip.Resting());
  chip.WriteData(0x00, 0);  // and stops
  chip.Render(36000, 12000, out.data() + 36000);
  EXPECT_TRUE(chip.Resting());
  for (const std::int32_t v : out) ASSERT_EQ(v, 0);
}

}  // namespace
