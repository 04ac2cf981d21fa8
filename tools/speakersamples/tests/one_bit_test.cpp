#include "tools/speakersamples/one_bit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace {

TEST(PackBits, FirstSampleInBitZeroLastBytePadded) {
  struct Case {
    std::vector<bool> bits;
    std::vector<std::uint8_t> bytes;
  };
  const Case cases[] = {
      {{true, false, false, false, false, false, false, false}, {0x01}},
      {{false, false, false, false, false, false, false, true}, {0x80}},
      {{true, true, true, true, false, false, false, false, true}, {0x0F, 0x01}},
      {{}, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(tools::PackBits(c.bits), c.bytes);
}

// The density of ones follows the level, and a tone comes back when the
// stream is averaged as a speaker does.
TEST(DeltaSigma, DensityFollowsTheLevel) {
  for (float level : {0.0f, 0.5f, -0.5f, 0.9f, -0.9f}) {
    const std::vector<float> x(4000, level);
    const std::vector<bool> bits = tools::DeltaSigma(x);
    ASSERT_EQ(bits.size(), x.size());
    double ones = 0;
    for (bool b : bits) ones += b;
    EXPECT_NEAR(2 * ones / static_cast<double>(bits.size()) - 1, level, 0.01) << level;
  }
  // A 500 Hz tone at 32 770 samples a second, averaged over 16 samples.
  std::vector<float> x(32770);
  for (std::size_t i = 0; i < x.size(); ++i) {
    x[i] = 0.8f * static_cast<float>(std::sin(2 * std::numbers::pi * 500 * static_cast<double>(i) / 32770));
  }
  const std::vector<bool> bits = tools::DeltaSigma(x);
  double err = 0, sig = 0;
  for (std::size_t i = 16; i + 16 < x.size(); ++i) {
    double avg = 0, ref = 0;
    for (std::size_t k = i - 8; k < i + 8; ++k) avg += bits[k] ? 1 : -1, ref += x[k];
    err += (avg / 16 - ref / 16) * (avg / 16 - ref / 16);
    sig += (ref / 16) * (ref / 16);
  }
  EXPECT_GT(10 * std::log10(sig / err), 15.0);
}

}  // namespace
