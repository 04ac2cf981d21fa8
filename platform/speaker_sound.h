// The PC speaker as a sound source: port 61h bit 1 (data) ANDed with the
// output of timer channel 2, whose gate is port 61h bit 0. Every change is
// kept with its time, so the wave comes out where the program made it.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/audio.h"

namespace platform {

struct SpeakerState {
  std::uint8_t port61 = 0;
  std::uint32_t divisor = 65536;   // timer channel 2
  std::uint64_t start_cycles = 0;  // start of channel 2's count, in PIT cycles
  bool operator==(const SpeakerState&) const = default;
};

class SpeakerSound final : public AudioSource {
 public:
  // Peak level of the cone pushed out.
  static constexpr std::int32_t kLevel = 9000;

  // With the cone on, the output goes through the cone's gentle low-pass (a
  // 1-bit stream then sounds as a speaker makes it, not as full-scale clicks);
  // off, it is the electrical level.
  void SetCone(bool on) { cone_ = on; }

  // Records the state that holds from `time_ns` on.
  void Note(std::uint64_t time_ns, const SpeakerState& s);
  void Render(std::uint64_t first, std::size_t count, std::int32_t* mix) override;
  void Skip(std::uint64_t first, std::size_t count) override;

  struct Change {
    std::uint64_t time_ns;
    SpeakerState state;
  };
  // Changes not yet rendered, oldest first.
  const std::vector<Change>& PendingChanges() const { return pending_; }

  // Time the speaker was pushed out during [from_ns, to_ns) under state `s`.
  static double HighNs(const SpeakerState& s, std::uint64_t from_ns, std::uint64_t to_ns);

 private:
  // The cone's own low-pass: two one-pole stages, so a 1-bit stream sounds
  // as the speaker makes it rather than as full-scale clicks.
  bool cone_ = false;
  double cone1_ = 0;
  double cone2_ = 0;
  SpeakerState current_;
  SpeakerState last_noted_;
  std::vector<Change> pending_;
};

}  // namespace platform
