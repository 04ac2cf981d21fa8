// When the audio device may sleep: after a stretch of nothing but silence it
// is closed, so that the sound server has nothing to wake for, and the next
// sound opens it again with that sound's first sample first in line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace host {

class AudioRest {
 public:
  // `rest_samples` of silence in a row let the device sleep. It starts awake.
  explicit AudioRest(std::size_t rest_samples) : rest_(rest_samples) {}
  // Looks at the stream's next samples and returns those the device is to
  // play: all of them while awake; asleep, none of the silence before the
  // first sample that sounds, which wakes it.
  std::span<const std::int16_t> Admit(std::span<const std::int16_t> samples);
  // Awake, with the last `rest_samples` all silent.
  bool Tired() const { return awake_ && silent_ >= rest_; }
  void Sleep() { awake_ = false; }
  bool Awake() const { return awake_; }

 private:
  std::size_t rest_;
  std::size_t silent_ = 0;  // silent samples at the end of what was seen
  bool awake_ = true;
};

}  // namespace host
