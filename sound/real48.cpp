/*
 * Converts between doubles and the 6-byte real, and rounds doubles to its precision so that a
 * calculation can be rounded step by step as the format would. EncodeReal48 rounds first, so
 * cutting out the mantissa afterwards loses nothing.
 */
#include "sound/real48.h"

#include <cmath>

namespace sound {

double RoundReal48(double x) {
  if (x == 0 || !std::isfinite(x)) return x;
  int e = 0;
  const double m = std::frexp(x, &e);  // 0.5 <= |m| < 1
  return std::ldexp(std::round(std::ldexp(m, 40)), e - 40);
}

Real48Bytes EncodeReal48(double x) {
  Real48Bytes b{};
  x = RoundReal48(x);
  if (x == 0) return b;
  int e = 0;
  const double m = std::frexp(std::fabs(x), &e);
  // value = 1.f * 2^(exp - 129); 1.f = 2m, so exp = e + 128.
  const auto mant = static_cast<std::uint64_t>(std::ldexp(m, 40)) & ((std::uint64_t{1} << 39) - 1);
  // For 1.0, m is 0.5 and e is 1: the exponent byte is 129 and the mantissa bytes are 0.
  b[0] = static_cast<std::uint8_t>(e + 128);
  for (int i = 0; i < 5; ++i) b[1 + i] = static_cast<std::uint8_t>(mant >> (8 * i));
  if (x < 0) b[5] = static_cast<std::uint8_t>(b[5] | 0x80);
  return b;
}

double DecodeReal48(const Real48Bytes& b) {
  if (b[0] == 0) return 0;
  std::uint64_t mant = 0;
  for (int i = 0; i < 5; ++i) mant |= static_cast<std::uint64_t>(b[1 + i]) << (8 * i);
  const bool negative = (mant >> 39) & 1;
  // The sign sits where the hidden one belongs, so it is read before this line overwrites it.
  mant = (mant & ((std::uint64_t{1} << 39) - 1)) | (std::uint64_t{1} << 39);
  const double v = std::ldexp(static_cast<double>(mant), b[0] - 128 - 40);
  return negative ? -v : v;
}

std::int32_t RoundHalfAway(double x) { return static_cast<std::int32_t>(std::round(x)); }

}  // namespace sound
