// The 6-byte real of the run-time library: 8-bit biased exponent, 39-bit
// mantissa with a hidden leading one, sign in the top bit.
#pragma once

#include <array>
#include <cstdint>

namespace sound {

using Real48Bytes = std::array<std::uint8_t, 6>;

// Rounds a value to the 40 significant bits a 6-byte real holds.
double RoundReal48(double x);
Real48Bytes EncodeReal48(double x);
double DecodeReal48(const Real48Bytes& b);
// Round as the run-time library does it: to nearest, halves away from zero.
std::int32_t RoundHalfAway(double x);

}  // namespace sound
