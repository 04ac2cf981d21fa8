#include "platform/speaker_sound.h"

#include <cmath>

#include "platform/timer.h"

namespace platform {
namespace {

constexpr double kNsPerCycle = 1e9 / kPitHz;
// The cone's corner frequency, and the share of the way each of its stages
// moves per output sample.
constexpr double kConeCutoffHz = 5000;
const double kCone = 1.0 - std::exp(-2.0 * 3.14159265358979 * kConeCutoffHz / kAudioRate);

// Time high in a mode 3 square wave from its start to `c` cycles: the first
// (N+1)/2 cycles of each period are high.
double SquareHigh(double c, double period, double high) {
  if (c <= 0) return 0;
  const double whole = std::floor(c / period);
  const double rest = c - whole * period;
  return whole * high + std::min(rest, high);
}

}  // namespace

void SpeakerSound::Note(std::uint64_t time_ns, const SpeakerState& s) {
  if (s == last_noted_) return;
  last_noted_ = s;
  if (!pending_.empty() && pending_.back().time_ns == time_ns) {
    pending_.back().state = s;
    return;
  }
  pending_.push_back({time_ns, s});
}

double SpeakerSound::HighNs(const SpeakerState& s, std::uint64_t from_ns, std::uint64_t to_ns) {
  if (to_ns <= from_ns || !(s.port61 & 2)) return 0;
  if (!(s.port61 & 1)) return static_cast<double>(to_ns - from_ns);  // channel 2 idles high
  const double start = static_cast<double>(s.start_cycles);
  const double c0 = static_cast<double>(from_ns) / kNsPerCycle - start;
  const double c1 = static_cast<double>(to_ns) / kNsPerCycle - start;
  const double period = s.divisor;
  const double high = static_cast<double>((s.divisor + 1) / 2);
  return (SquareHigh(c1, period, high) - SquareHigh(c0, period, high)) * kNsPerCycle;
}

void SpeakerSound::Render(std::uint64_t first, std::size_t count, std::int32_t* mix) {
  std::size_t next = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint64_t a = AudioSampleNs(first + i);
    const std::uint64_t b = AudioSampleNs(first + i + 1);
    // A silent speaker at rest with nothing about to change: skip to the next change.
    const bool at_rest = !cone_ || (std::fabs(cone2_) < 0.5 && std::fabs(cone1_) < 0.5);
    if (at_rest && !(current_.port61 & 2) && (next == pending_.size() || pending_[next].time_ns >= b)) {
      cone1_ = cone2_ = 0;
      if (next == pending_.size()) break;
      continue;
    }
    double high = 0;
    std::uint64_t pos = a;
    while (next < pending_.size() && pending_[next].time_ns < b) {
      const std::uint64_t t = std::max(pending_[next].time_ns, pos);
      high += HighNs(current_, pos, t);
      current_ = pending_[next].state;
      pos = t;
      ++next;
    }
    high += HighNs(current_, pos, b);
    const double level = high / static_cast<double>(b - a) * kLevel;
    if (cone_) {
      cone1_ += kCone * (level - cone1_);
      cone2_ += kCone * (cone1_ - cone2_);
    } else {
      cone1_ = cone2_ = level;
    }
    mix[i] += static_cast<std::int32_t>(std::lround(cone2_));
  }
  // Changes before the rendered end have taken effect.
  const std::uint64_t end = AudioSampleNs(first + count);
  while (next < pending_.size() && pending_[next].time_ns < end) current_ = pending_[next++].state;
  pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(next));
}

void SpeakerSound::Skip(std::uint64_t first, std::size_t count) {
  const std::uint64_t end = AudioSampleNs(first + count);
  std::size_t next = 0;
  while (next < pending_.size() && pending_[next].time_ns < end) current_ = pending_[next++].state;
  pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(next));
  cone1_ = cone2_ = 0;
}

}  // namespace platform
