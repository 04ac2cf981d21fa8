// Turning speech into 1-bit speaker samples: delta-sigma modulation, eight samples a byte from bit 0 up.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace tools {

// `pcm` in -1..1; returns one bit per sample (1: data line high).
std::vector<bool> DeltaSigma(std::span<const float> pcm);
// Packs bits, the first in bit 0; the last byte is padded with zeros.
std::vector<std::uint8_t> PackBits(const std::vector<bool>& bits);

}  // namespace tools
