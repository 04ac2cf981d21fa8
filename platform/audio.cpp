#include "platform/audio.h"

#include <algorithm>

namespace platform {

void AudioOutput::RemoveSource(AudioSource* s) {
  sources_.erase(std::remove(sources_.begin(), sources_.end(), s), sources_.end());
}

namespace {
std::uint64_t SampleAt(std::uint64_t ns) { return ns / 1000 * kAudioRate / 1000000; }
}  // namespace

void AudioOutput::StartAt(std::uint64_t now_ns) { rendered_ = std::max(rendered_, SampleAt(now_ns)); }

void AudioOutput::RenderUntil(std::uint64_t now_ns) {
  const std::uint64_t target = SampleAt(now_ns);
  if (target <= rendered_) return;
  const auto count = static_cast<std::size_t>(target - rendered_);
  scratch_.assign(count, 0);
  for (AudioSource* s : sources_) s->Render(rendered_, count, scratch_.data());
  for (std::int32_t v : scratch_) {
    const std::int32_t scaled = v * volume_ / 100;
    queue_.push_back(static_cast<std::int16_t>(std::clamp(scaled, -32768, 32767)));
  }
  rendered_ = target;
}

std::size_t AudioOutput::Take(std::int16_t* out, std::size_t n) {
  const std::size_t k = std::min(n, queue_.size());
  std::copy_n(queue_.begin(), k, out);
  queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(k));
  return k;
}

}  // namespace platform
