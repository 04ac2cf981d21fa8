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

  // Records the state that holds from `time_ns` on.
  void Note(std::uint64_t time_ns, const SpeakerState& s);
  void Render(std::uint64_t first, std::size_t count, std::int32_t* mix) override;

  struct Change {
    std::uint64_t time_ns;
    SpeakerState state;
  };
  // Changes not yet rendered, oldest first.
  const std::vector<Change>& PendingChanges() const { return pending_; }

  // Time the speaker was pushed out during [from_ns, to_ns) under state `s`.
  static double HighNs(const SpeakerState& s, std::uint64_t from_ns, std::uint64_t to_ns);

 private:
  SpeakerState current_;
  SpeakerState last_noted_;
  std::vector<Change> pending_;
};

}  // namespace platform
