#include "host/sdl/audio.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <limits>
#include <span>

#include "host/quiet_stderr.h"

namespace host {
namespace {
constexpr std::size_t kRingSeconds = 8;
// 15 ms a buffer: the device starts 10 ms beyond one buffer, so that a sound
// reaches the device 25 ms after it is due and is heard one buffer later, 40 ms
// in all. A longer buffer costs the sound server fewer wake-ups while the sound
// plays, a shorter one less latency.
constexpr Uint16 kDeviceSamples = 720;
constexpr std::size_t kMarginSamples = 480;
constexpr std::size_t kSlackSamples = 2880;        // 60 ms beyond the start level
constexpr std::size_t kRestSamples = 96000;        // 2 s of silence let the device sleep
constexpr std::uint64_t kRetryNs = 1'000'000'000;  // after a device that would not open
// Taken off the time the queue lasts, for the program's thread waking late.
constexpr std::uint64_t kFeedJitterNs = 2'000'000;

std::uint64_t Wall() {
  return static_cast<std::uint64_t>(
      std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
          .count());
}
}  // namespace

SdlAudio::SdlAudio(int device_samples)
    : ring_(kRingSeconds * platform::kAudioRate),
      rest_(kRestSamples),
      want_samples_(device_samples > 0 ? static_cast<Uint16>(device_samples) : kDeviceSamples),
      chunk_(4096) {
  usable_ = OpenDevice();
}

SdlAudio::~SdlAudio() { CloseDevice(); }

bool SdlAudio::OpenDevice() {
  SDL_AudioSpec want{};
  want.freq = platform::kAudioRate;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = want_samples_;
  want.callback = &SdlAudio::Callback;
  want.userdata = this;
  SDL_AudioSpec have{};
  // The device starts once the ring holds a start (see Feed).
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device_ != 0) device_samples_ = have.samples;
  playing_ = false;
  return device_ != 0;
}

std::size_t SdlAudio::StartSamples() const { return device_samples_ + kMarginSamples; }

std::uint64_t SdlAudio::FedForNs() const {
  if (device_ == 0 || !playing_) return std::numeric_limits<std::uint64_t>::max();
  const std::size_t level = ring_.Level();
  if (level <= device_samples_) return 0;
  const std::uint64_t ns = platform::AudioSampleNs(level - device_samples_);
  return ns > kFeedJitterNs ? ns - kFeedJitterNs : 0;
}

void SdlAudio::SkipLateLeadIn() {
  const std::uint64_t due = wake_due_ns_.load();
  if (due == 0 || wake_at_ <= pulled_) return;
  // Taken now, the wake's first sample would be as late as the queue ahead of
  // it; every other sample is as late as the start level.
  const std::uint64_t ahead = wake_at_ - pulled_;
  const auto late = static_cast<std::int64_t>(Wall() + platform::AudioSampleNs(ahead) - due) -
                    static_cast<std::int64_t>(platform::AudioSampleNs(StartSamples()));
  if (late <= 0) return;
  const std::uint64_t over = platform::AudioSamplesIn(static_cast<std::uint64_t>(late));
  pulled_ += ring_.Drop(std::min(over, ahead));
}

void SdlAudio::CloseDevice() {
  if (device_ != 0) SDL_CloseAudioDevice(device_);
  device_ = 0;
  playing_ = false;
}

void SdlAudio::Callback(void* self, Uint8* stream, int len) {
  auto* audio = static_cast<SdlAudio*>(self);
  audio->SkipLateLeadIn();
  // Underruns play silence.
  const std::size_t want = static_cast<std::size_t>(len) / sizeof(std::int16_t);
  const std::size_t got = audio->ring_.Pull(reinterpret_cast<std::int16_t*>(stream), want);
  audio->buffers_.fetch_add(1);
  if (got < want) audio->underruns_.fetch_add(1);
  // The wake's first sample: lateness from when it was due to when it plays.
  const std::uint64_t before = audio->pulled_;
  audio->pulled_ += got;
  const std::uint64_t due = audio->wake_due_ns_.load();
  if (due != 0 && audio->wake_at_ < before + got) {
    const std::uint64_t offset_ns = platform::AudioSampleNs(audio->wake_at_ - before);
    const auto late = static_cast<std::int64_t>(Wall() + offset_ns - due);
    audio->wake_due_ns_.store(0);
    audio->wake_late_sum_ns_.fetch_add(late);
    if (late > audio->worst_wake_late_ns_.load()) audio->worst_wake_late_ns_.store(late);
    audio->wakes_.fetch_add(1);
  }
}

void SdlAudio::Feed(platform::AudioOutput& audio, std::uint64_t now_ns, std::int64_t lead_ns) {
  audio.RenderUntil(now_ns);
  std::uint64_t index = audio.RenderedSamples() - audio.Queued();  // of the next sample taken
  while (const std::size_t n = audio.Take(chunk_.data(), chunk_.size())) {
    const std::span<const std::int16_t> taken(chunk_.data(), n);
    index += n;
    if (!usable_) continue;
    const bool asleep = !rest_.Awake();
    const auto keep = rest_.Admit(taken);
    if (asleep && rest_.Awake()) {
      const std::uint64_t wall = Wall();
      bool opened = false;
      if (wall >= next_try_ns_) {
        // The audio library's reports of its search, as at the first opening.
        const QuietStderr quiet;
        opened = OpenDevice();
      }
      if (!opened) {
        next_try_ns_ = wall + kRetryNs;
        rest_.Sleep();
        continue;
      }
      // When the first sound's first sample is due on the wall clock.
      const std::uint64_t first_ns = platform::AudioSampleNs(index - keep.size());
      const auto due = static_cast<std::int64_t>(wall) + static_cast<std::int64_t>(first_ns - now_ns) + lead_ns;
      last_wake_due_ns_ = static_cast<std::uint64_t>(std::max<std::int64_t>(due, 1));
      wake_due_ns_.store(last_wake_due_ns_);
      // Silence before it, so that it plays as late as every other sample:
      // the device starts at once, with its start level queued.
      const std::size_t pad = StartSamples() > keep.size() ? StartSamples() - keep.size() : 0;
      const std::vector<std::int16_t> silence(pad, 0);
      ring_.Push(silence.data(), silence.size());
      wake_at_ = pad;
      pulled_ = 0;
      ring_.Push(keep.data(), keep.size());
      SDL_PauseAudioDevice(device_, 0);
      playing_ = true;
      continue;
    }
    if (device_ != 0) ring_.Push(keep.data(), keep.size());
  }
  if (device_ == 0) return;
  if (rest_.Tired()) {
    CloseDevice();
    ring_.TrimTo(0);
    rest_.Sleep();
    ++sleeps_;
    return;
  }
  const std::size_t start = StartSamples();
  if (!playing_ && ring_.Level() >= start) {
    SDL_PauseAudioDevice(device_, 0);
    playing_ = true;
  }
  const auto lead = static_cast<std::size_t>(
      platform::AudioSamplesIn(static_cast<std::uint64_t>(std::max<std::int64_t>(lead_ns, 0))));
  if (ring_.TrimTo(lead + start + kSlackSamples) > 0 && wake_due_ns_.load() != 0) {
    // The wake's first sample may be gone: its lateness is not known.
    SDL_LockAudioDevice(device_);
    if (wake_due_ns_.exchange(0) != 0) ++lost_wakes_;
    SDL_UnlockAudioDevice(device_);
  }
}

void PrintAudioStats(const SdlAudio& audio) {
  const std::uint64_t wakes = audio.Wakes();
  const double mean_ms = wakes == 0 ? 0 : static_cast<double>(audio.WakeLateSumNs()) / 1e6 / static_cast<double>(wakes);
  std::fprintf(stderr,
               "audio: %s, %llu underruns in %llu buffers of %zu samples; %llu sleeps, %llu wakes, first sample "
               "after a wake %.1f ms late at most, %.1f ms on average, %llu dropped; the last due at %.4f s\n",
               audio.Open() ? "device" : "no device", static_cast<unsigned long long>(audio.Underruns()),
               static_cast<unsigned long long>(audio.Buffers()), audio.DeviceSamples(),
               static_cast<unsigned long long>(audio.Sleeps()), static_cast<unsigned long long>(wakes),
               static_cast<double>(audio.WorstWakeLateNs()) / 1e6, mean_ms,
               static_cast<unsigned long long>(audio.LostWakes()), static_cast<double>(audio.LastWakeDueNs()) / 1e9);
}

}  // namespace host
