#include "pictures/pack.h"

#include <algorithm>

#include "pictures/runs.h"

namespace pictures {

namespace {

// Collects pending literal bytes and writes items; tracks the run byte the
// unpacker will hold after what has been written.
class Packer {
 public:
  void Literal(std::uint8_t b) { pending_.push_back(b); }

  // `count` copies of `value`.
  void Run(std::uint8_t value, std::size_t count) {
    if (!pending_.empty() || run_byte_ != int{value}) {
      if (pending_.empty() && value == 0) {
        out_.push_back(0x00);  // an empty literal makes 0x00 the run byte
      } else {
        pending_.push_back(value);
        --count;
      }
      Flush();
      run_byte_ = value;
    }
    while (count > 0) {
      const std::size_t n = std::min<std::size_t>(count, kMaxItemCount);
      out_.push_back(static_cast<std::uint8_t>(kRunFlag | n));
      count -= n;
    }
  }

  std::vector<std::uint8_t> Finish() {
    Flush();
    return std::move(out_);
  }

 private:
  void Flush() {
    std::size_t at = 0;
    while (at < pending_.size()) {
      const std::size_t n = std::min<std::size_t>(pending_.size() - at, kMaxItemCount);
      out_.push_back(static_cast<std::uint8_t>(n));
      out_.insert(out_.end(), pending_.begin() + static_cast<std::ptrdiff_t>(at),
                  pending_.begin() + static_cast<std::ptrdiff_t>(at + n));
      at += n;
    }
    if (!pending_.empty()) run_byte_ = pending_.back();
    pending_.clear();
  }

  std::vector<std::uint8_t> out_;
  std::vector<std::uint8_t> pending_;
  // None at the start: the packed data never begins with a run.
  int run_byte_ = -1;
};

}  // namespace

std::vector<std::uint8_t> PackRuns(std::span<const std::uint8_t> pixels) {
  Packer p;
  std::size_t i = 0;
  while (i < pixels.size()) {
    const std::uint8_t v = pixels[i];
    std::size_t j = i + 1;
    while (j < pixels.size() && pixels[j] == v) ++j;
    const std::size_t len = j - i;
    // Two equal bytes cost as much packed as plain; three or more are a run.
    if (len >= 3) {
      p.Run(v, len);
    } else {
      for (std::size_t k = 0; k < len; ++k) p.Literal(v);
    }
    i = j;
  }
  return p.Finish();
}

}  // namespace pictures
