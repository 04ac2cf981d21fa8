/*
 * Unpacks run-length data in one pass, checking each item against both buffers before it copies.
 */
#include "pictures/runs.h"

#include <cstring>

namespace pictures {

std::optional<std::size_t> UnpackRuns(std::span<const std::uint8_t> src, std::span<std::uint8_t> dst) {
  const std::uint8_t* in = src.data();
  const std::size_t in_len = src.size();
  std::uint8_t* out = dst.data();
  const std::size_t capacity = dst.size();
  std::size_t i = 0;
  std::size_t k = 0;
  std::uint8_t run_byte = 0;
  while (i < in_len) {
    const std::uint8_t b = in[i++];
    const std::size_t n = b & kMaxItemCount;
    // k never passes capacity, so the subtraction cannot wrap.
    if (n > capacity - k) return std::nullopt;
    if (b & kRunFlag) {
      if (n) std::memset(out + k, run_byte, n);
    } else {
      if (n > in_len - i) return std::nullopt;
      if (n) std::memcpy(out + k, in + i, n);
      i += n;
      // Later runs repeat this byte: 03 05 06 07 82 unpacks to 05 06 07 07 07.
      run_byte = in[i - 1];  // the control byte itself after an empty literal
    }
    k += n;
  }
  return k;
}

}  // namespace pictures
