// The audio device: 48 kHz mono 16-bit, fed from the PC's audio output. After
// a stretch of silence it is closed and opened again for the next sound.
#pragma once

#include <SDL2/SDL.h>

#include <atomic>
#include <cstdint>
#include <vector>

#include "host/audio_rest.h"
#include "host/sample_ring.h"
#include "platform/audio.h"

namespace host {

class SdlAudio {
 public:
  // Without a device the samples are still taken, and dropped. `device_samples`
  // is the size of the device's buffer the host asks for, 0 the default.
  explicit SdlAudio(int device_samples = 0);
  ~SdlAudio();
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  // A device was there when the host started.
  bool Open() const { return usable_; }
  // The device is open now (not asleep).
  bool Awake() const { return device_ != 0; }
  // Mixes the output up to `now_ns` and hands it to the device. `lead_ns` is how
  // far the emulated clock runs ahead of the wall clock: the queue may hold
  // that much more than the device's own latency, no more.
  void Feed(platform::AudioOutput& audio, std::uint64_t now_ns, std::int64_t lead_ns);
  // Device buffers that found too few samples, and all buffers the device
  // asked for.
  std::uint64_t Underruns() const { return underruns_.load(); }
  std::uint64_t Buffers() const { return buffers_.load(); }
  std::size_t DeviceSamples() const { return device_samples_; }
  // Queued when the device starts: one buffer and a margin.
  std::size_t StartSamples() const;
  // Wall-clock time until the device may find the queue short: how long what
  // is queued beyond one device buffer lasts. Asleep or not yet started, there
  // is no such time.
  std::uint64_t FedForNs() const;
  // Times the device slept, and how late (wall-clock ns, from the time the
  // sample was due to the device taking it) the first sample after each wake
  // was: the worst and the sum.
  std::uint64_t Sleeps() const { return sleeps_; }
  std::uint64_t Wakes() const { return wakes_.load(); }
  std::int64_t WorstWakeLateNs() const { return worst_wake_late_ns_.load(); }
  std::int64_t WakeLateSumNs() const { return wake_late_sum_ns_.load(); }
  // Wakes whose first sample was dropped from a full queue before it played.
  std::uint64_t LostWakes() const { return lost_wakes_; }
  // When (steady clock, ns) the last wake's first sample was due; 0 before any.
  std::uint64_t LastWakeDueNs() const { return last_wake_due_ns_; }

 private:
  static void Callback(void* self, Uint8* stream, int len);
  // A device that starts taking samples late after a wake skips as much of the
  // silence queued ahead of the wake's first sample as it is late.
  void SkipLateLeadIn();
  bool OpenDevice();
  void CloseDevice();
  SampleRing ring_;
  AudioRest rest_;
  SDL_AudioDeviceID device_ = 0;
  Uint16 want_samples_;
  std::size_t device_samples_ = 0;
  std::vector<std::int16_t> chunk_;
  bool usable_ = false;
  bool playing_ = false;
  std::uint64_t sleeps_ = 0;
  std::uint64_t lost_wakes_ = 0;
  std::uint64_t last_wake_due_ns_ = 0;
  std::uint64_t next_try_ns_ = 0;  // after a failed wake
  std::atomic<std::uint64_t> underruns_{0};
  std::atomic<std::uint64_t> buffers_{0};
  // Wall time the first sample after a wake is due; 0 once it was taken.
  std::atomic<std::uint64_t> wake_due_ns_{0};
  // Where the wake's first sample is in the ring's stream since the wake, and
  // how much of that stream the device took (the device's thread's own).
  std::uint64_t wake_at_ = 0;
  std::uint64_t pulled_ = 0;
  std::atomic<std::uint64_t> wakes_{0};
  std::atomic<std::int64_t> worst_wake_late_ns_{0};
  std::atomic<std::int64_t> wake_late_sum_ns_{0};
};

// One line on standard error: underruns, buffer size, sleeps, wake latency.
void PrintAudioStats(const SdlAudio& audio);

}  // namespace host
