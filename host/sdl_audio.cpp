/*
 * Carries the machine's sound to an SDL audio device. Feed renders up to the given time and pushes
 * the samples into ring_, from which SDL's audio thread pulls them through Callback. The device
 * opens paused, and Feed starts it once two of its buffers are queued.
 */
#include "host/sdl_audio.h"

#include <algorithm>

namespace host {
namespace {
constexpr std::size_t kRingSeconds = 8;
constexpr Uint16 kDeviceSamples = 480;       // 10 ms a buffer
constexpr std::size_t kSlackSamples = 2880;  // 60 ms beyond the device's buffers
}  // namespace

SdlAudio::SdlAudio() : ring_(kRingSeconds * platform::kAudioRate), chunk_(4096) {
  SDL_AudioSpec want{};
  want.freq = platform::kAudioRate;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = kDeviceSamples;
  want.callback = &SdlAudio::Callback;
  want.userdata = this;
  SDL_AudioSpec have{};
  // The final 0 allows no change of format, so SDL converts where the hardware differs and
  // Callback still gets 16-bit mono.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  // The device starts once the ring holds a start (see Feed).
  if (device_ != 0) device_samples_ = have.samples;
}

SdlAudio::~SdlAudio() {
  // Closing stops the callbacks before the ring they read is destroyed.
  if (device_ != 0) SDL_CloseAudioDevice(device_);
}

void SdlAudio::Callback(void* self, Uint8* stream, int len) {
  auto* audio = static_cast<SdlAudio*>(self);
  // Underruns play silence.
  const std::size_t want = static_cast<std::size_t>(len) / sizeof(std::int16_t);
  const std::size_t got = audio->ring_.Pull(reinterpret_cast<std::int16_t*>(stream), want);
  audio->buffers_.fetch_add(1);
  if (got < want) audio->underruns_.fetch_add(1);
}

void SdlAudio::Feed(platform::AudioOutput& audio, std::uint64_t now_ns, std::int64_t lead_ns) {
  audio.RenderUntil(now_ns);
  while (const std::size_t n = audio.Take(chunk_.data(), chunk_.size())) {
    if (device_ != 0) ring_.Push(chunk_.data(), n);
  }
  if (device_ == 0) return;
  if (!playing_ && ring_.Level() >= 2 * device_samples_) {
    SDL_PauseAudioDevice(device_, 0);
    playing_ = true;
  }
  // A lead of 20 ms at 48 kHz gives 960 samples.
  const auto lead =
      static_cast<std::size_t>(std::max<std::int64_t>(lead_ns, 0) / 1000 * platform::kAudioRate / 1000000);
  ring_.TrimTo(lead + 2 * device_samples_ + kSlackSamples);
}

}  // namespace host
