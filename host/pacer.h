// Keeps the emulated clock in step with the wall clock and counts the frames
// of the 70 Hz display. Pure arithmetic on nanosecond times, so it is testable.
#pragma once

#include <cstdint>

namespace host {

class Pacer {
 public:
  static constexpr std::uint64_t kFramesPerSecond = 70;
  // Falling further behind than this re-bases the wall clock instead of racing.
  static constexpr std::int64_t kMaxLagNs = 100'000'000;

  Pacer(std::uint64_t emulated_ns, std::uint64_t wall_ns);

  // How far the emulated clock runs ahead of the wall clock (negative: behind).
  // Lag past kMaxLagNs is forgiven: the two are lined up again.
  std::int64_t Lead(std::uint64_t emulated_ns, std::uint64_t wall_ns);
  // Wall time at which the emulated clock reaches `emulated_ns`, and back.
  std::uint64_t WallAt(std::uint64_t emulated_ns) const;
  std::uint64_t EmulatedAt(std::uint64_t wall_ns) const;

  // True once for every emulated time past a new 1/70 s boundary.
  bool FramePassed(std::uint64_t emulated_ns);
  // Emulated time of the next boundary.
  std::uint64_t NextFrameAt() const;

 private:
  std::uint64_t FrameIndex(std::uint64_t emulated_ns) const;
  std::uint64_t emulated0_;
  std::uint64_t wall0_;
  std::uint64_t frame_;
};

}  // namespace host
