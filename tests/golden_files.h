// The golden screens as they are kept: each screen a palette PNG (its colour
// indices as they are, the DAC as its palette), and a chapter's list of names
// and digests in the order of the walk. A comparison writes, for each screen
// that differs, the expected, the actual and a difference picture.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/video.h"

namespace testing_support {

struct GoldenScreen {
  std::string name;  // "menu", "LL-SS", "LL-SS-a", ...; ".2" on the second time it is taken
  std::vector<std::uint8_t> vram = std::vector<std::uint8_t>(64000);
  platform::DacTable dac{};
};

// The digest of video memory and the DAC, in 16 hexadecimal digits.
std::string DigestOf(const GoldenScreen& s);

// Writes a 320 x 200 PNG with 8-bit colour indices and the DAC (6-bit, made
// 8-bit) as its palette; reading it back gives the same indices and DAC.
void WriteScreenPng(const std::filesystem::path& path, const GoldenScreen& s);
// The screen of such a PNG, or nothing when it is missing or of another kind.
std::optional<GoldenScreen> ReadScreenPng(const std::filesystem::path& path);
// The actual screen in grey, with every pixel whose colour on the screen
// differs from the expected one in magenta.
void WriteDifferencePng(const std::filesystem::path& path, const GoldenScreen& expected, const GoldenScreen& actual);

// The screens kept in `dir` for one chapter: `index` names them in order with
// their digests, NAME.png beside it holds each.
struct GoldenPlace {
  std::filesystem::path index;
  std::filesystem::path dir;
};

// Writes the screens, replacing what was kept.
void WriteGolden(const GoldenPlace& place, const std::string& heading, const std::vector<GoldenScreen>& screens);

// Compares `now` with what is kept; for each screen that differs, is new or is
// gone, a line saying so. For a screen that differs, NAME.expected.png,
// NAME.actual.png and NAME.difference.png are written into `out`.
std::vector<std::string> CompareWithGolden(const GoldenPlace& place, const std::vector<GoldenScreen>& now,
                                           const std::filesystem::path& out);

}  // namespace testing_support
