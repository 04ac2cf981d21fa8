#include "tools/speakersamples/one_bit.h"

#include <algorithm>

namespace tools {

std::vector<bool> DeltaSigma(std::span<const float> pcm) {
  std::vector<bool> bits;
  bits.reserve(pcm.size());
  // First order: each bit's error is taken off the next sample. At this rate
  // (four times the speech band) higher orders only lift the in-band noise.
  double error = 0;
  for (float x : pcm) {
    const double v = std::clamp(static_cast<double>(x), -1.0, 1.0) - error;
    const double y = v >= 0 ? 1.0 : -1.0;
    error = y - v;
    bits.push_back(y > 0);
  }
  return bits;
}

std::vector<std::uint8_t> PackBits(const std::vector<bool>& bits) {
  std::vector<std::uint8_t> out((bits.size() + 7) / 8, 0);
  for (std::size_t i = 0; i < bits.size(); ++i) {
    if (bits[i]) out[i / 8] = static_cast<std::uint8_t>(out[i / 8] | (1u << (i % 8)));
  }
  return out;
}

}  // namespace tools
