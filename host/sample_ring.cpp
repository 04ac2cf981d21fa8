/*
 * Keeps 16-bit samples in a fixed circular buffer as a head index and a length, so the free slots
 * start where the queued ones end. Push appends there and Pull takes from the head, each copying
 * at most two runs when the data wraps. DropLocked discards the oldest for its callers and expects
 * mutex_ to be held already.
 */
#include "host/sample_ring.h"

#include <algorithm>

namespace host {

// At least one slot, so that the modulo by the buffer's size never divides by zero.
SampleRing::SampleRing(std::size_t capacity) : buffer_(std::max<std::size_t>(capacity, 1)) {}

void SampleRing::DropLocked(std::size_t n) {
  n = std::min(n, size_);
  head_ = (head_ + n) % buffer_.size();
  size_ -= n;
}

void SampleRing::Push(const std::int16_t* samples, std::size_t count) {
  const std::lock_guard lock(mutex_);
  const std::size_t cap = buffer_.size();
  if (count > cap) {
    samples += count - cap;
    count = cap;
  }
  // With capacity 8, 6 queued and 5 coming, the 3 oldest go first.
  if (size_ + count > cap) DropLocked(size_ + count - cap);
  std::size_t tail = (head_ + size_) % cap;
  while (count > 0) {
    const std::size_t run = std::min(count, cap - tail);
    std::copy_n(samples, run, buffer_.begin() + static_cast<std::ptrdiff_t>(tail));
    samples += run;
    count -= run;
    size_ += run;
    tail = (tail + run) % cap;
  }
}

std::size_t SampleRing::Pull(std::int16_t* out, std::size_t count) {
  const std::lock_guard lock(mutex_);
  const std::size_t cap = buffer_.size();
  const std::size_t real = std::min(count, size_);
  std::size_t done = 0;
  while (done < real) {
    const std::size_t run = std::min(real - done, cap - head_);
    std::copy_n(buffer_.begin() + static_cast<std::ptrdiff_t>(head_), run, out + done);
    done += run;
    head_ = (head_ + run) % cap;
    size_ -= run;
  }
  std::fill(out + real, out + count, std::int16_t{0});
  return real;
}

std::size_t SampleRing::TrimTo(std::size_t max) {
  const std::lock_guard lock(mutex_);
  if (size_ <= max) return 0;
  const std::size_t n = size_ - max;
  DropLocked(n);
  return n;
}

std::size_t SampleRing::Drop(std::size_t count) {
  const std::lock_guard lock(mutex_);
  const std::size_t n = std::min(count, size_);
  DropLocked(n);
  return n;
}

std::size_t SampleRing::Level() const {
  const std::lock_guard lock(mutex_);
  return size_;
}

}  // namespace host
