// Captures and waits leave the program alone: where the screen moves by
// itself, a run that captures every few milliseconds shows the same screens
// as runs that each capture one of those moments after a single wait.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "tests/run_program.h"
#include "tests/scratch_dir.h"

namespace {

using testing_support::ReadBytes;
using testing_support::RunHeadless;
using testing_support::ScratchDir;

struct Place {
  const char* name;
  const char* road;  // the script up to the moment the captures start from
};

// Sounds on and the fast-computer setting: tunes move the timer tick, and the
// animations wait three times as long.
constexpr const char* kSettings = "0011";

void PrintTo(const Place& p, std::ostream* os) { *os << p.name; }

class CaptureMoments : public testing::TestWithParam<Place> {};

TEST_P(CaptureMoments, ManyCapturesShowWhatSingleCapturesShow) {
  // Over half a second, so that a heart beat at its slowest falls inside.
  constexpr int kSpanMs = 520;
  const Place& place = GetParam();
  for (const int spacing_ms : {13, 35, 90}) {
    const int captures = kSpanMs / spacing_ms + 1;
    const auto dir = ScratchDir(std::string("moments-") + place.name + "-" + std::to_string(spacing_ms));
    testing_support::CopyShippedData(dir / "data");
    std::ofstream(dir / "data" / "set.dat") << kSettings;

    std::string many = place.road;
    for (int k = 1; k <= captures; ++k)
      many += "wait " + std::to_string(spacing_ms) + "\ndump many" + std::to_string(k) + ".bin now\n";
    ASSERT_EQ(RunHeadless(dir, many, "--seed 1").exit_code, 0) << place.name;

    std::set<std::vector<std::uint8_t>> distinct;
    for (int k = 1; k <= captures; ++k) {
      const std::string one = "one" + std::to_string(k) + ".bin";
      const std::string script =
          place.road + std::string("wait ") + std::to_string(k * spacing_ms) + "\ndump " + one + " now\n";
      ASSERT_EQ(RunHeadless(dir, script, "--seed 1").exit_code, 0) << place.name;
      const auto along = ReadBytes(dir / ("many" + std::to_string(k) + ".bin"));
      ASSERT_EQ(along.size(), 64000u + 768u) << place.name;
      EXPECT_TRUE(along == ReadBytes(dir / one)) << place.name << ": capture " << k << " every " << spacing_ms
                                                 << " ms differs from one at " << k * spacing_ms << " ms";
      distinct.insert(along);
    }
    // The place is one where the screen moves while the captures are taken.
    EXPECT_GT(distinct.size(), 1u) << place.name << " every " << spacing_ms << " ms";
    std::filesystem::remove_all(dir);
  }
}

INSTANTIATE_TEST_SUITE_P(
    MovingScreens, CaptureMoments,
    testing::Values(Place{"MainMenuHeart", "wait 4000\nkey Enter\nwait 500\n"},
                    Place{"FadeToLearningMenu", "wait 4000\nkey Enter\nwait 1000\nkey 1\n"},
                    Place{"Chapter3Menu", "wait 4000\nkey Enter\nwait 1000\nkey 1\nwait 1500\nkey 3\n"},
                    Place{"HeartPump",
                          "wait 4000\nkey Enter\nwait 1000\nkey 1\nwait 1500\nkey 5\nwait 1500\nkey "
                          "4\nwait 1500\nkey Enter\n"}),
    [](const testing::TestParamInfo<Place>& info) { return std::string(info.param.name); });

}  // namespace
