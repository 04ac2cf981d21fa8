// The one audio output of the PC: every sound source placed on the emulated
// clock and mixed into a single stream of 16-bit mono samples.
#pragma once

#include <cstdint>
#include <deque>
#include <vector>

namespace platform {

inline constexpr int kAudioRate = 48000;

// A source of sound on the emulated clock (speaker, FM chip, DSP).
class AudioSource {
 public:
  virtual ~AudioSource() = default;
  // Adds `count` samples starting at sample index `first` (at kAudioRate since
  // power-on) into `mix`.
  virtual void Render(std::uint64_t first, std::size_t count, std::int32_t* mix) = 0;
};

class AudioOutput {
 public:
  void AddSource(AudioSource* s) { sources_.push_back(s); }
  void RemoveSource(AudioSource* s);
  // Nothing before emulated time `now_ns` is rendered: a host that plays the
  // output calls this once when it starts.
  void StartAt(std::uint64_t now_ns);
  // Mixes every source up to emulated time `now_ns` into the queue.
  void RenderUntil(std::uint64_t now_ns);
  // Takes up to `n` samples from the queue; returns how many.
  std::size_t Take(std::int16_t* out, std::size_t n);
  std::size_t Queued() const { return queue_.size(); }
  void SetVolume(int percent) { volume_ = percent; }
  std::uint64_t RenderedSamples() const { return rendered_; }

 private:
  std::vector<AudioSource*> sources_;
  std::deque<std::int16_t> queue_;
  std::vector<std::int32_t> scratch_;
  std::uint64_t rendered_ = 0;
  int volume_ = 100;
};

}  // namespace platform
