// UnpackRuns on any packed bytes into a buffer of any capacity, checked against
// a plain byte-by-byte reading of the code, and the packer's round trip.
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <vector>

#include "fuzz_support.h"
#include "pictures/pack.h"
#include "pictures/runs.h"

namespace {

std::optional<std::vector<std::uint8_t>> Reference(const std::uint8_t* src, std::size_t n, std::size_t capacity) {
  std::vector<std::uint8_t> out;
  std::uint8_t run = 0;
  std::size_t i = 0;
  while (i < n) {
    const std::uint8_t b = src[i++];
    const std::size_t count = b & 0x7F;
    for (std::size_t k = 0; k < count; ++k) {
      if (out.size() == capacity) return std::nullopt;
      if (b & 0x80) {
        out.push_back(run);
      } else {
        if (i == n) return std::nullopt;
        out.push_back(src[i++]);
      }
    }
    if (!(b & 0x80)) run = src[i - 1];
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const std::size_t capacity = static_cast<std::size_t>(data[0] | data[1] << 8) % 70000;
  const std::uint8_t* src = data + 2;
  const std::size_t n = size - 2;
  std::vector<std::uint8_t> dst(capacity);
  const auto got = pictures::UnpackRuns({src, n}, dst);
  const auto want = Reference(src, n, capacity);
  fuzzing::Check(got.has_value() == want.has_value());
  if (!got) return 0;
  fuzzing::Check(*got == want->size());
  fuzzing::Check(std::equal(want->begin(), want->end(), dst.begin()));
  // What came out packs and unpacks to itself.
  const std::vector<std::uint8_t> packed = pictures::PackRuns(*want);
  std::vector<std::uint8_t> again(want->size());
  const auto back = pictures::UnpackRuns(packed, again);
  fuzzing::Check(back && *back == want->size() && again == *want);
  return 0;
}
