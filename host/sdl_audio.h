// The audio device: 48 kHz mono 16-bit, fed from the PC's audio output.
#pragma once

#include <SDL2/SDL.h>

#include <atomic>
#include <cstdint>
#include <vector>

#include "host/sample_ring.h"
#include "platform/audio.h"

namespace host {

class SdlAudio {
 public:
  // Without a device the samples are still taken, and dropped.
  SdlAudio();
  ~SdlAudio();
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  bool Open() const { return device_ != 0; }
  // Mixes the output up to `now_ns` and hands it to the device. `lead_ns` is how
  // far the emulated clock runs ahead of the wall clock: the queue may hold
  // that much more than the device's own latency, no more.
  void Feed(platform::AudioOutput& audio, std::uint64_t now_ns, std::int64_t lead_ns);
  // Device buffers that found too few samples, and all buffers the device
  // asked for. The device starts when two of its buffers are ready.
  std::uint64_t Underruns() const { return underruns_.load(); }
  std::uint64_t Buffers() const { return buffers_.load(); }

 private:
  static void Callback(void* self, Uint8* stream, int len);
  SampleRing ring_;
  SDL_AudioDeviceID device_ = 0;
  std::size_t device_samples_ = 0;
  std::vector<std::int16_t> chunk_;
  bool playing_ = false;
  std::atomic<std::uint64_t> underruns_{0};
  std::atomic<std::uint64_t> buffers_{0};
};

}  // namespace host
