/*
 * Register writes are stamped with their output sample and queued in pending_; Render later hands
 * them to the core at that sample, while Skip hands them over without making sound. The two timers
 * live outside the core and are brought up to date only when the status is read or register 4 is
 * written. The two sides meet in MayRest: a running timer keeps a silent core clocked.
 */
#include "platform/fm_chip.h"

extern "C" {
#include <adplug/nukedopl.h>
}

#include <algorithm>

#include "platform/fm_core_rest.h"

namespace platform {

void FmChip::CoreDeleter::operator()(opl3_chip* c) const { std::default_delete<opl3_chip>()(c); }

FmChip::FmChip(std::uint64_t timers_from_ns, bool rests)
    : core_(new opl3_chip()), rests_(rests), timers_from_ns_(timers_from_ns) {
  OPL3_Reset(core_.get(), kAudioRate);
}

FmChip::~FmChip() = default;

// Jumps over whole periods at once. With step 80000, count 255 and the first overflow due at
// 80000, a call at 250000 finds the last overflow at 240000 and sets the next to 320000.
void FmChip::CatchUp(Timer& t, std::uint8_t count, std::uint64_t now_ns) const {
  if (!t.running || now_ns < t.next_overflow_ns) return;
  const std::uint64_t period = (256u - count) * t.step_ns;
  const std::uint64_t passed = (now_ns - t.next_overflow_ns) / period;
  const std::uint64_t last = t.next_overflow_ns + passed * period;
  if (!t.masked && last >= timers_from_ns_) t.flag = true;
  t.next_overflow_ns = last + period;
}

std::uint8_t FmChip::ReadStatus(std::uint64_t now_ns) {
  CatchUp(t1_, regs_[2], now_ns);
  CatchUp(t2_, regs_[3], now_ns);
  std::uint8_t s = 0x06;
  if (t1_.flag) s |= 0x40;
  if (t2_.flag) s |= 0x20;
  if (t1_.flag || t2_.flag) s |= 0x80;
  return s;
}

void FmChip::WriteControl(std::uint8_t value, std::uint64_t now_ns) {
  // Overflows up to now are judged under the old masks, before the new value changes them.
  CatchUp(t1_, regs_[2], now_ns);
  CatchUp(t2_, regs_[3], now_ns);
  if (value & 0x80) {  // reset the flags; the other bits are not taken
    t1_.flag = t2_.flag = false;
    return;
  }
  t1_.masked = value & 0x40;
  t2_.masked = value & 0x20;
  auto start = [&](Timer& t, bool on, std::uint8_t count) {
    // Only a stopped timer gets a new deadline; setting the bit of a running one leaves its phase
    // alone.
    if (on && !t.running) t.next_overflow_ns = now_ns + (256u - count) * t.step_ns;
    t.running = on;
  };
  start(t1_, value & 0x01, regs_[2]);
  start(t2_, value & 0x02, regs_[3]);
}

void FmChip::WriteData(std::uint8_t value, std::uint64_t now_ns) {
  if (address_ == 4) {
    WriteControl(value, now_ns);
    if (!(value & 0x80)) regs_[4] = value;
    return;
  }
  regs_[address_] = value;
  pending_.push_back({AudioSampleAt(now_ns), address_, value});
}

bool FmChip::Silent() const { return CoreSilent(*core_); }

bool FmChip::MayRest() const { return rests_ && !t1_.running && !t2_.running && CoreQueueEmpty(*core_); }

void FmChip::Wake() {
  if (!resting_) return;
  // Must come before any new register write, since the skipped samples are worked out from the
  // registers as they stood during the rest.
  AdvanceSilentCore(*core_, rest_samples_);
  resting_ = false;
  rest_samples_ = 0;
}

// The chip's output is low beside the speaker; the card's mixer lifts it.
constexpr int kFmGain = 4;
// How often (in output samples) the chip is checked for silence.
constexpr std::uint64_t kSilenceCheck = 64;

void FmChip::Render(std::uint64_t first, std::size_t count, std::int32_t* mix) {
  std::size_t w = 0;
  std::size_t done = 0;
  while (done < count) {
    const std::uint64_t at = first + done;
    if (w < pending_.size() && pending_[w].sample <= at) {
      Wake();
      for (; w < pending_.size() && pending_[w].sample <= at; ++w) {
        OPL3_WriteRegBuffered(core_.get(), pending_[w].reg, pending_[w].value);
      }
      // A write may start a note, so sound is let through at once instead of after the next
      // silence check.
      muted_ = false;
    }
    std::size_t n = count - done;
    if (w < pending_.size()) n = std::min<std::size_t>(n, pending_[w].sample - at);
    if (resting_ && MayRest()) {
      rest_samples_ += n;
      done += n;
      continue;
    }
    Wake();
    for (std::size_t i = 0; i < n; ++i) {
      if ((at + i) % kSilenceCheck == 0) {
        muted_ = Silent();
        if (muted_ && MayRest()) {
          resting_ = true;
          // The samples from i on are not clocked but still count as done: silence found at i = 64
          // of n = 100 leaves 36 to catch up.
          rest_samples_ = n - i;
          break;
        }
      }
      Bit16s buf[2];
      OPL3_GenerateResampled(core_.get(), buf);
      if (!muted_) mix[done + i] += (buf[0] + buf[1]) / 2 * kFmGain;
    }
    done += n;
  }
  // Writes stamped after this block stay queued for a later call.
  pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(w));
}

void FmChip::Skip(std::uint64_t, std::size_t) {
  for (const Write& w : pending_) OPL3_WriteReg(core_.get(), w.reg, w.value);
  pending_.clear();
}

}  // namespace platform
