/*
 * Tests the run-length decoder on hand-made streams, then the encoder by feeding its output back
 * through the decoder. A control byte below 0x80 is followed by that many literal bytes; one with
 * the top bit set repeats the run byte as often as its low seven bits say. The run byte is the
 * last literal byte, or zero at the start and after an empty literal. UnpackRuns returns the
 * number of bytes written, or no value if a literal reaches past the input or the output would
 * exceed the capacity.
 */
#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <vector>

#include "pictures/pack.h"
#include "pictures/runs.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Unpacks into a buffer of `capacity` bytes followed by guard bytes that must
// stay untouched.
std::optional<Bytes> Unpack(const Bytes& src, std::size_t capacity) {
  constexpr std::uint8_t kGuard = 0xEE;
  Bytes dst(capacity + 16, kGuard);
  const auto n = pictures::UnpackRuns(src, std::span(dst.data(), capacity));
  // Checked before the result is looked at, so that a refused stream is held to the capacity as
  // well.
  for (std::size_t i = capacity; i < dst.size(); ++i) EXPECT_EQ(dst[i], kGuard) << "written past capacity at " << i;
  if (!n) return std::nullopt;
  EXPECT_LE(*n, capacity);
  return Bytes(dst.begin(), dst.begin() + static_cast<std::ptrdiff_t>(*n));
}

TEST(UnpackRuns, ItemsAndTheRunByte) {
  struct Case {
    const char* what;
    Bytes packed;
    std::size_t capacity;
    std::optional<Bytes> want;
  };
  // In the worked example 02 copies 0A 0B, 83 adds three more 0B, 01 copies 0C and 80 adds
  // nothing: six bytes. An empty result is a success and differs from std::nullopt. With room for
  // 3, 01 05 82 makes 1 + 2 = 3 bytes and fits, while 83 would make 4 and is refused.
  const std::vector<Case> cases = {
      {"empty input", {}, 10, Bytes{}},
      {"worked example", {0x02, 0x0A, 0x0B, 0x83, 0x01, 0x0C, 0x80}, 10, Bytes{0x0A, 0x0B, 0x0B, 0x0B, 0x0B, 0x0C}},
      {"empty run writes nothing", {0x80}, 10, Bytes{}},
      {"empty literal writes nothing", {0x00}, 10, Bytes{}},
      {"empty literal makes zero the run byte", {0x00, 0x85}, 10, Bytes(5, 0x00)},
      {"run repeats the last literal byte", {0x03, 0x61, 0x62, 0x63, 0x81}, 10, Bytes{0x61, 0x62, 0x63, 0x63}},
      {"runs in a row keep the run byte", {0x01, 0x07, 0x82, 0x83}, 10, Bytes(6, 0x07)},
      {"empty literal after a literal resets the run byte", {0x01, 0x07, 0x00, 0x82}, 10, Bytes{0x07, 0x00, 0x00}},
      {"run before any literal repeats zero", {0x83}, 10, Bytes(3, 0x00)},
      {"longest items", Bytes{0x01, 0x05, 0xFF}, 128, Bytes(128, 0x05)},
      {"fills capacity exactly", {0x01, 0x05, 0x82}, 3, Bytes(3, 0x05)},
      {"stream ending early gives the smaller count", {0x01, 0x05}, 3, Bytes{0x05}},
      {"literal reaching past the input", {0x03, 0x61, 0x62}, 10, std::nullopt},
      {"literal count with no bytes after it", {0x01}, 10, std::nullopt},
      {"run passing capacity", {0x01, 0x05, 0x83}, 3, std::nullopt},
      {"literal passing capacity", {0x04, 1, 2, 3, 4}, 3, std::nullopt},
      {"anything into no room", {0x01, 0x05}, 0, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Unpack(c.packed, c.capacity), c.want) << c.what;
  }
}

TEST(UnpackRuns, FullScreenCountsAroundTheExactSize) {
  // 1 + 63999 as runs after a literal of one.
  Bytes packed{0x01, 0x03};
  std::size_t left = 63999;
  while (left) {
    // A run holds at most 127 bytes, so 63999 becomes 503 full runs and a last one of 118, stored
    // as 0xF6.
    const std::size_t n = std::min<std::size_t>(left, 127);
    packed.push_back(static_cast<std::uint8_t>(0x80 | n));
    left -= n;
  }
  const auto full = Unpack(packed, 64000);
  ASSERT_TRUE(full);
  EXPECT_EQ(full->size(), 64000u);
  // One byte too little room must fail outright; a shortened result would hide a picture of the
  // wrong size.
  EXPECT_EQ(Unpack(packed, 63999), std::nullopt);
  // Adds a single byte, for a total of 64001.
  packed.push_back(0x81);
  EXPECT_EQ(Unpack(packed, 64000), std::nullopt);
  EXPECT_EQ(Unpack(packed, 64001)->size(), 64001u);
}

// Lengths are drawn from 1 to run_bias, which must be at least 1, and the last run is cut so that
// exactly n bytes come back. Up to 256 colours fit into a byte.
Bytes RandomPixels(std::mt19937& rng, std::size_t n, int colours, int run_bias) {
  Bytes b;
  std::uniform_int_distribution<int> colour(0, colours - 1);
  std::uniform_int_distribution<int> len(1, run_bias);
  while (b.size() < n) {
    const auto v = static_cast<std::uint8_t>(colour(rng));
    const int l = len(rng);
    for (int i = 0; i < l && b.size() < n; ++i) b.push_back(v);
  }
  return b;
}

TEST(PackRuns, RoundTripsThroughUnpackRuns) {
  // The 300 bytes of 0x80 look like control bytes and need more than two items, since one covers
  // at most 127.
  std::vector<Bytes> inputs = {
      {},
      {0},
      {0, 0},
      {0, 0, 0},
      {5, 5, 5, 5, 5},
      {1, 2, 3},
      {1, 1, 2, 2, 2, 2, 1, 1, 1},
      Bytes(64000, 0),
      Bytes(64000, 200),
      Bytes(300, 0x80),
  };
  Bytes ramp;
  for (int i = 0; i < 1000; ++i) ramp.push_back(static_cast<std::uint8_t>(i));
  inputs.push_back(ramp);
  // The fixed seed makes a failing input come up again on the next run.
  std::mt19937 rng(1234);
  for (int colours : {2, 16, 256}) {
    // A bias of 300 gives stretches longer than one run can hold; a bias of 1 gives equal
    // neighbours only by chance.
    for (int bias : {1, 4, 300}) inputs.push_back(RandomPixels(rng, 5000, colours, bias));
  }
  for (const Bytes& in : inputs) {
    const Bytes packed = pictures::PackRuns(in);
    if (!packed.empty()) {
      EXPECT_LT(packed[0], 0x80) << "packed data starts with a run";
    }
    // The capacity is exactly the input size, so a packed stream that yields even one byte too
    // many is refused.
    EXPECT_EQ(Unpack(packed, in.size()), in) << "size " << in.size();
  }
}

TEST(PackRuns, UsesRunsForFlatAreas) {
  // A flat screen needs a literal and one run byte per 127 pixels.
  EXPECT_LE(pictures::PackRuns(Bytes(64000, 9)).size(), 2 + 64000 / 127 + 1);
  // Both bounds are exact. Nines need the literal 01 09 and 504 runs for the other 63999 pixels,
  // 506 bytes. Zeros need just an empty literal and 504 runs, 505 bytes.
  EXPECT_LE(pictures::PackRuns(Bytes(64000, 0)).size(), 1 + 64000 / 127 + 1);
  // Noise costs at most one control byte per 127 pixels.
  std::mt19937 rng(7);
  const Bytes noise = RandomPixels(rng, 10000, 256, 1);
  EXPECT_LE(pictures::PackRuns(noise).size(), noise.size() + noise.size() / 127 + 8);
}

}  // namespace
