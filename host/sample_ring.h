// Samples handed from the program's thread to the audio device's thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

namespace host {

class SampleRing {
 public:
  explicit SampleRing(std::size_t capacity);
  // Adds samples; when full, the oldest are dropped to make room.
  void Push(const std::int16_t* samples, std::size_t count);
  // Fills `out` with the oldest samples; what is missing is silence. Returns
  // how many real samples were taken.
  std::size_t Pull(std::int16_t* out, std::size_t count);
  // Drops the oldest samples until at most `max` are queued; returns how many.
  std::size_t TrimTo(std::size_t max);
  // Drops up to `count` of the oldest samples; returns how many.
  std::size_t Drop(std::size_t count);
  std::size_t Level() const;
  std::size_t Capacity() const { return buffer_.size(); }

 private:
  void DropLocked(std::size_t n);
  mutable std::mutex mutex_;
  std::vector<std::int16_t> buffer_;
  std::size_t head_ = 0;  // oldest sample
  std::size_t size_ = 0;
};

}  // namespace host
