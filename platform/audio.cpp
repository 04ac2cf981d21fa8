/*
 * Mixes the registered sources up to a given time and queues 16-bit samples for Take. rendered_
 * counts the samples done, so successive calls ask the sources for adjoining ranges; the lock
 * covers the queue, not the mixing.
 */
#include "platform/audio.h"

#include <algorithm>

namespace platform {

// Renders into a throwaway buffer, so the source moves on as if heard.
void AudioSource::Skip(std::uint64_t first, std::size_t count) {
  thread_local std::vector<std::int32_t> discard;
  discard.assign(count, 0);
  Render(first, count, discard.data());
}

void AudioOutput::RemoveSource(AudioSource* s) {
  sources_.erase(std::remove(sources_.begin(), sources_.end(), s), sources_.end());
}

void AudioOutput::RenderUntil(std::uint64_t now_ns) {
  const std::uint64_t target = AudioSamplesIn(now_ns);
  if (target <= rendered_) return;
  const auto count = static_cast<std::size_t>(target - rendered_);
  if (!listening_) {
    for (AudioSource* s : sources_) s->Skip(rendered_, count);
    rendered_ = target;
    return;
  }
  // Zeroed once for all sources, so Render has to add to what is there.
  scratch_.assign(count, 0);
  for (AudioSource* s : sources_) s->Render(rendered_, count, scratch_.data());
  rendered_ = target;
  const std::lock_guard<std::mutex> hold(queue_lock_);
  for (std::int32_t v : scratch_) {
    // At volume 50 a sum of 80000 scales to 40000 and is clamped to 32767.
    const std::int32_t scaled = v * volume_ / 100;
    queue_.push_back(static_cast<std::int16_t>(std::clamp(scaled, -32768, 32767)));
  }
  if (queue_.size() > max_queued_) {
    const std::size_t extra = queue_.size() - max_queued_;
    // The oldest samples go first.
    queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(extra));
    dropped_ += extra;
  }
}

std::size_t AudioOutput::Queued() const {
  const std::lock_guard<std::mutex> hold(queue_lock_);
  return queue_.size();
}

std::size_t AudioOutput::Take(std::int16_t* out, std::size_t n) {
  const std::lock_guard<std::mutex> hold(queue_lock_);
  // May give fewer than n; the rest of out is left untouched.
  const std::size_t k = std::min(n, queue_.size());
  std::copy_n(queue_.begin(), k, out);
  queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(k));
  return k;
}

}  // namespace platform
