/*
 * Trims the silence ahead of the first non-zero sample while asleep, and keeps the count of
 * trailing zeros that Tired compares with the rest length.
 */
#include "host/audio_rest.h"

#include <algorithm>

namespace host {

std::span<const std::int16_t> AudioRest::Admit(std::span<const std::int16_t> samples) {
  const auto sounds = [](std::int16_t s) { return s != 0; };
  const auto first = std::find_if(samples.begin(), samples.end(), sounds);
  if (first == samples.end()) {
    silent_ += samples.size();
    return awake_ ? samples : samples.last(0);
  }
  const auto last = std::find_if(samples.rbegin(), samples.rend(), sounds);
  // The count starts afresh here: samples 5, 0, 0 leave 2.
  silent_ = static_cast<std::size_t>(last - samples.rbegin());
  if (awake_) return samples;
  awake_ = true;
  return samples.subspan(static_cast<std::size_t>(first - samples.begin()));
}

}  // namespace host
