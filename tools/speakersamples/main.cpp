// one-bit IN.raw OUT: 16-bit signed little-endian mono in, packed 1-bit
// samples out. Refuses a result longer than the player's clock correction
// can account for (255 ticks of 225 bytes).
#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

#include "tools/speakersamples/one_bit.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: one-bit IN.raw OUT\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  const std::vector<unsigned char> raw((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<float> pcm(raw.size() / 2);
  for (std::size_t i = 0; i < pcm.size(); ++i) {
    const auto v = static_cast<std::int16_t>(raw[2 * i] | (raw[2 * i + 1] << 8));
    pcm[i] = static_cast<float>(v) / 32768.0f;
  }
  const std::vector<std::uint8_t> out = tools::PackBits(tools::DeltaSigma(pcm));
  if (out.empty() || out.size() >= 256 * 225) {
    std::fprintf(stderr, "one-bit: %zu bytes is outside 1..%d\n", out.size(), 256 * 225 - 1);
    return 1;
  }
  std::ofstream f(argv[2], std::ios::binary);
  f.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
  return f ? 0 : 1;
}
