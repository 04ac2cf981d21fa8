// The one audio output of the PC: every sound source placed on the emulated
// clock and mixed into a single stream of 16-bit mono samples.
#pragma once

#include <cstdint>
#include <deque>
#include <mutex>
#include <vector>

namespace platform {

inline constexpr int kAudioRate = 48000;

// Emulated time of output sample `index` (samples since power-on).
constexpr std::uint64_t AudioSampleNs(std::uint64_t index) { return index * 62500u / 3u; }
// The whole samples in `ns`, counted from whole microseconds.
constexpr std::uint64_t AudioSamplesIn(std::uint64_t ns) { return ns / 1000 * kAudioRate / 1000000; }
// The first sample index at or after time `ns`.
constexpr std::uint64_t AudioSampleAt(std::uint64_t ns) { return (ns * 3u + 62499u) / 62500u; }

// A source of sound on the emulated clock (speaker, FM chip, DSP).
class AudioSource {
 public:
  virtual ~AudioSource() = default;
  // Adds `count` samples starting at sample index `first` (at kAudioRate since
  // power-on) into `mix`. Calls come in order and without gaps.
  virtual void Render(std::uint64_t first, std::size_t count, std::int32_t* mix) = 0;
  // The same span when nobody listens: the source's state moves on as with
  // Render; the sound itself need not be computed.
  virtual void Skip(std::uint64_t first, std::size_t count);
};

// Sources are mixed on the machine's thread; Take and Queued may be called
// from an audio device's thread.
class AudioOutput {
 public:
  void AddSource(AudioSource* s) { sources_.push_back(s); }
  // The stream begins at emulated time `ns` (the machine's power-on).
  void StartAt(std::uint64_t ns) { rendered_ = AudioSamplesIn(ns); }
  void RemoveSource(AudioSource* s);
  // Mixes every source up to emulated time `now_ns` into the queue.
  void RenderUntil(std::uint64_t now_ns);
  // Takes up to `n` samples from the queue; returns how many.
  std::size_t Take(std::int16_t* out, std::size_t n);
  std::size_t Queued() const;
  void SetVolume(int percent) { volume_ = percent; }
  int Volume() const { return volume_; }
  std::uint64_t RenderedSamples() const { return rendered_; }
  // With nobody taking samples, the oldest beyond this many are dropped.
  void SetMaxQueued(std::size_t n) { max_queued_ = n; }
  std::uint64_t Dropped() const { return dropped_; }
  // Nothing consumes the output (no device, no file): sources skip their
  // spans and nothing is queued.
  void SetListening(bool on) { listening_ = on; }
  bool Listening() const { return listening_; }

 private:
  std::vector<AudioSource*> sources_;
  mutable std::mutex queue_lock_;
  std::deque<std::int16_t> queue_;
  std::vector<std::int32_t> scratch_;
  std::uint64_t rendered_ = 0;
  std::uint64_t dropped_ = 0;
  std::size_t max_queued_ = 4 * kAudioRate;
  int volume_ = 100;
  bool listening_ = true;
};

}  // namespace platform
