// Builds Creative Voice File images for tests.
#pragma once

#include <cmath>
#include <cstdint>
#include <numbers>
#include <string_view>
#include <vector>

namespace testing_support {

// Assembles byte images of voice files in memory, so that a test can state exactly which bytes it
// feeds in. Header, the block makers and Terminator each return or append separate byte runs, and
// Concat joins them in the order given: a header, then blocks, then the terminator. Nothing checks
// that order or the sizes.
class VocBuilder {
 public:
  using Bytes = std::vector<std::uint8_t>;

  // The 26-byte header with the first block at `first_block` (junk bytes fill any gap).
  static Bytes Header(std::uint16_t first_block = 26) {
    // The view stops before the literal's closing zero, so the signature gives 20 bytes; the three
    // words after it bring the header to 26.
    constexpr std::string_view kSig = "Creative Voice File\x1A";
    Bytes b(kSig.begin(), kSig.end());
    b.push_back(static_cast<std::uint8_t>(first_block));
    b.push_back(static_cast<std::uint8_t>(first_block >> 8));
    b.push_back(0x0A);
    b.push_back(0x01);
    b.push_back(0x29);
    b.push_back(0x11);
    while (b.size() < first_block) b.push_back(0xEE);
    return b;
  }
  // The length is three bytes, low first, and leaves out the type and itself. Sound's two leading
  // bytes do count: 100 samples give 102, written 66 00 00.
  static void Block(Bytes& out, std::uint8_t type, const Bytes& body) {
    out.push_back(type);
    out.push_back(static_cast<std::uint8_t>(body.size()));
    out.push_back(static_cast<std::uint8_t>(body.size() >> 8));
    out.push_back(static_cast<std::uint8_t>(body.size() >> 16));
    out.insert(out.end(), body.begin(), body.end());
  }
  static Bytes Sound(std::uint8_t tc, const Bytes& samples) {
    Bytes body{tc, 0};
    body.insert(body.end(), samples.begin(), samples.end());
    Bytes out;
    Block(out, 1, body);
    return out;
  }
  // `n` samples of a sine of `hz` at `rate_hz`, 8-bit unsigned.
  static Bytes Sine(double hz, double rate_hz, std::size_t n, double amplitude = 100) {
    Bytes s(n);
    for (std::size_t i = 0; i < n; ++i) {
      s[i] = static_cast<std::uint8_t>(
          std::lround(128 + amplitude * std::sin(2 * std::numbers::pi * hz * double(i) / rate_hz)));
    }
    return s;
  }
  static Bytes Concat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
  }
  static Bytes Terminator() { return {0}; }
};

}  // namespace testing_support
