#include "platform/fm_chip.h"

#include <adplug/nemuopl.h>

#include <algorithm>

namespace platform {

FmChip::FmChip(std::uint64_t timers_from_ns)
    : opl_(std::make_unique<CNemuopl>(kAudioRate)), timers_from_ns_(timers_from_ns) {
  opl_->init();
}

FmChip::~FmChip() = default;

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
  CatchUp(t1_, regs_[2], now_ns);
  CatchUp(t2_, regs_[3], now_ns);
  if (value & 0x80) {  // reset the flags; the other bits are not taken
    t1_.flag = t2_.flag = false;
    return;
  }
  t1_.masked = value & 0x40;
  t2_.masked = value & 0x20;
  auto start = [&](Timer& t, bool on, std::uint8_t count) {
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
  resting_ = false;
}

// The chip's output is low beside the speaker; the card's mixer lifts it.
constexpr int kFmGain = 4;

void FmChip::Render(std::uint64_t first, std::size_t count, std::int32_t* mix) {
  constexpr std::size_t kChunk = 512;
  // A chip with no key down that has gone quiet stays quiet until it is written.
  if (resting_ && pending_.empty()) return;
  bool keys_up = true;
  for (std::uint8_t r = 0xB0; r <= 0xB8; ++r) keys_up = keys_up && !(regs_[r] & 0x20);
  short buf[2 * kChunk];
  std::size_t w = 0;
  std::size_t done = 0;
  while (done < count) {
    const std::uint64_t at = first + done;
    while (w < pending_.size() && pending_[w].sample <= at) {
      opl_->write(pending_[w].reg, pending_[w].value);
      ++w;
    }
    std::size_t n = std::min(kChunk, count - done);
    if (w < pending_.size()) n = std::min<std::size_t>(n, pending_[w].sample - at);
    opl_->update(buf, static_cast<int>(n));
    for (std::size_t i = 0; i < n; ++i) {
      const int v = (buf[2 * i] + buf[2 * i + 1]) / 2;
      // The core's output at rest flickers by a count.
      const bool flicker = v >= -2 && v <= 2;
      quiet_samples_ = flicker ? quiet_samples_ + 1 : 0;
      if (!flicker) mix[done + i] += v * kFmGain;
    }
    done += n;
  }
  pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(w));
  resting_ = keys_up && pending_.empty() && quiet_samples_ >= kAudioRate / 10;
}

}  // namespace platform
