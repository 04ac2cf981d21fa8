#include "host/pacer.h"

namespace host {
namespace {
constexpr std::uint64_t kSecond = 1'000'000'000;
}

Pacer::Pacer(std::uint64_t emulated_ns, std::uint64_t wall_ns) : emulated0_(emulated_ns), wall0_(wall_ns), frame_(0) {}

std::int64_t Pacer::Lead(std::uint64_t emulated_ns, std::uint64_t wall_ns) {
  const auto lead = static_cast<std::int64_t>(WallAt(emulated_ns) - wall_ns);
  if (lead < -kMaxLagNs) {
    // The program could not keep up (or the process was stopped): go on from here.
    wall0_ += static_cast<std::uint64_t>(-lead);
    return 0;
  }
  return lead;
}

std::uint64_t Pacer::WallAt(std::uint64_t emulated_ns) const { return wall0_ + (emulated_ns - emulated0_); }

std::uint64_t Pacer::EmulatedAt(std::uint64_t wall_ns) const { return emulated0_ + (wall_ns - wall0_); }

std::uint64_t Pacer::FrameIndex(std::uint64_t emulated_ns) const {
  if (emulated_ns <= emulated0_) return 0;
  const std::uint64_t d = emulated_ns - emulated0_;
  // Split to keep the product in range for very long runs.
  return d / kSecond * kFramesPerSecond + d % kSecond * kFramesPerSecond / kSecond;
}

bool Pacer::FramePassed(std::uint64_t emulated_ns) {
  const std::uint64_t f = FrameIndex(emulated_ns);
  if (f == frame_) return false;
  frame_ = f;
  return true;
}

std::uint64_t Pacer::NextFrameAt() const {
  const std::uint64_t n = frame_ + 1;
  // Smallest d with FrameIndex(emulated0_ + d) == n.
  return emulated0_ + n / kFramesPerSecond * kSecond +
         (n % kFramesPerSecond * kSecond + kFramesPerSecond - 1) / kFramesPerSecond;
}

}  // namespace host
