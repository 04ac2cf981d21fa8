/*
 * Keeps three tunes as text and turns them into tune records. The first call of BuiltInTune parses
 * all three, so a mistake in any string throws std::invalid_argument there, whichever tune was
 * asked for. The sequencer loops each channel by its own length, so the four strings of a tune
 * must add up to the same number of ticks or they drift apart. Without FM output just the first
 * string is heard, so it has to carry the melody.
 */
#include "sound/tunes.h"

namespace sound {
namespace {
// The tunes as written: every tune has four channels and tempo 2.0.
constexpr double kTuneTempo = 2.0;

// Each channel lasts 768 ticks, an entry n/d counting d + 1. In the second string that is 8 for
// the rest, 31 notes of 24 and a last one of 16: 8 + 744 + 16.
constexpr std::string_view kTune1[kMaxChannels] = {
    "instrument 5, transpose 24, velocity 127, 55/7, 57/15, 55/7, 53/15, 52/7, 53/7, 50/23, 50/7, 52/7, 53/15, 55/7, "
    "57/15, 55/7, 52/23, 52/15, 55/7, 57/15, 55/7, 53/15, 52/7, 53/7, 50/23, 50/7, 52/7, 53/15, 55/7, 57/15, 55/7, "
    "48/31, 52/7, 55/7 x2, 53/7, 52/7 x2, 50/7, 48/7 x2, 47/23, 50/7, 52/7, 53/15, 55/7, 57/15, 55/7, 52/23, 52/15, "
    "55/7, 60/11, 59/3, 57/7, 55/11, 53/3, 52/7, 53/7, 50/23, 50/7, 52/7, 53/15, 54/7, 57/15, 55/7, 48/23, 48/15",
    "instrument 29, velocity 96, rest/7, 55/23 x2, 59/23 x4, 55/23 x4, 59/23 x4, 55/23 x4, 59/23, 55/23 x7, 59/23 x4, "
    "55/23, 55/15",
    "instrument 14, velocity 96, rest/7, 48/23 x2, 53/23 x4, 48/23 x4, 53/23 x4, 48/23 x4, 53/23, 59/23 x3, 48/23 x4, "
    "53/23 x4, 48/23, 48/15",
    "instrument 3, velocity 80, rest/7, 52/23 x2, 55/23 x4, 52/23 x4, 55/23 x4, 52/23 x4, 55/23, 50/23 x3, 52/23 x4, "
    "55/23 x4, 52/23, 52/15",
};

// Each channel lasts 512 ticks; the second string has a rest of 8, 15 notes of 32 and one of 24.
constexpr std::string_view kTune2[kMaxChannels] = {
    "instrument 5, transpose 24, velocity 127, 55/7, 55/15, 52/7, 53/7, 55/15, 52/7, 53/7, 55/7 x2, 52/7, 57/7, 55/15, "
    "52/15, 53/7 x3, 50/7, 53/7 x3, 50/7, 53/7, 55/7, 52/7, 50/7, 52/7, 55/15, 57/7, 55/15, 52/7, 53/7, 55/15, 52/7, "
    "53/7, 55/7 x2, 52/7, 57/7, 55/15, 52/7 x2, 53/7 x3, 50/7, 53/7 x3, 50/7, 55/7, 53/7, 52/7, 50/7, 52/7, 48/15",
    "instrument 3, velocity 96, rest/7, 55/31 x4, 59/31 x3, 55/31 x5, 59/31 x3, 55/23",
    "instrument 10, velocity 96, transpose 24, rest/7, 48/31 x4, 53/31 x3, 48/31 x5, 53/31 x3, 48/23",
    "instrument 2, velocity 64, rest/7, 52/31 x4, 55/31 x3, 52/31 x5, 55/31 x3, 52/23",
};

// Each channel lasts 768 ticks, with no opening rest: the second string is 32 notes of 24.
constexpr std::string_view kTune3[kMaxChannels] = {
    "instrument 0, transpose 12, velocity 96, 55/23 x2, 55/7, 52/7, 60/7, 55/7, 52/7, 48/7, 53/23 x2, 53/7, 50/7, "
    "52/7, 53/7, 52/7, 50/7, 55/23 x2, 55/7, 52/7, 60/7, 55/7, 52/7, 48/7, 50/7, 52/7, 53/7, 52/7, 53/7, 50/7, 48/23, "
    "48/15, 55/7 x2, 52/7, 53/7, 55/7, 52/7, 53/7, 55/7, 52/7, 60/7, 55/7, 52/7, 48/7, 53/7, 50/7, 52/7, 53/7, 50/7, "
    "52/7, 53/7, 50/7, 52/7, 53/7, 52/7, 50/7, 55/7, 52/7, 53/7, 55/7, 52/7, 53/7, 55/7, 52/7, 60/7, 55/7, 52/7, 48/7, "
    "50/7, 52/7, 53/7, 52/7, 53/7, 50/7, 48/23 x2",
    "instrument 10, transpose 12, velocity 112, 55/23 x4, 59/23 x4, 55/23 x4, 59/23 x2, 55/23 x6, 59/23 x4, 55/23 x4, "
    "59/23 x2, 55/23 x2",
    "instrument 2, transpose 12, velocity 80, 48/23 x4, 53/23 x4, 48/23 x4, 53/23 x2, 48/23 x6, 53/23 x4, 48/23 x4, "
    "53/23 x2, 48/23 x2",
    "instrument 39, transpose 12, velocity 48, 52/23 x4, 55/23 x4, 52/23 x4, 55/23 x2, 52/23 x6, 55/23 x4, 52/23 x4, "
    "55/23 x2, 52/23 x2",
};

TTune Build(const std::string_view (&text)[kMaxChannels]) {
  std::vector<std::vector<TNoteEntry>> channels;
  for (std::string_view ch : text) channels.push_back(ParseChannel(ch));
  return MakeTune(kTuneTempo, channels);
}

}  // namespace

// The number must be 1, 2 or 3. The records are static, so the reference stays good for later
// calls and nothing is parsed twice.
const TTune& BuiltInTune(int number) {
  static const TTune kTunes[3] = {Build(kTune1), Build(kTune2), Build(kTune3)};
  return kTunes[number - 1];
}

}  // namespace sound
