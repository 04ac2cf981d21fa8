// Tune 1 on the title screen, heard in the headless host's WAV capture.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

#include "platform/timer.h"
#include "sound/note_frequency.h"
#include "sound/speaker_tone.h"
#include "tests/run_program.h"
#include "tests/scratch_dir.h"

namespace {

constexpr double kRate = 48000;
constexpr double kTicksPerSecond = 1193182.0 / 32767;

std::vector<double> ReadWav(const std::filesystem::path& p) {
  const std::vector<std::uint8_t> b = testing_support::ReadBytes(p);
  std::vector<double> x;
  std::size_t at = 12;
  while (at + 8 <= b.size()) {
    const std::uint32_t size =
        b[at + 4] | (b[at + 5] << 8) | (b[at + 6] << 16) | (static_cast<std::uint32_t>(b[at + 7]) << 24);
    if (std::string(b.begin() + static_cast<long>(at), b.begin() + static_cast<long>(at) + 4) == "data") {
      for (std::size_t i = at + 8; i + 1 < std::min<std::size_t>(b.size(), at + 8 + size); i += 2) {
        x.push_back(static_cast<std::int16_t>(b[i] | (b[i + 1] << 8)) / 32768.0);
      }
      break;
    }
    at += 8 + size;
  }
  return x;
}

double Power(const std::vector<double>& x, std::size_t from, std::size_t n, double hz) {
  const double w = 2 * std::numbers::pi * hz / kRate;
  double s1 = 0, s2 = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const double s = x[from + i] + 2 * std::cos(w) * s1 - s2;
    s2 = s1;
    s1 = s;
  }
  return s1 * s1 + s2 * s2 - 2 * std::cos(w) * s1 * s2;
}

struct Segment {
  int label;
  double start_s;
  double length_s;
};

// Which of the candidate frequencies is strongest, 5 ms at a time, joined into runs.
std::vector<Segment> Segments(const std::vector<double>& x, const std::vector<double>& candidates) {
  constexpr std::size_t kWindow = 480, kHop = 240;
  std::vector<Segment> out;
  std::vector<double> w(kWindow);
  for (std::size_t at = 0; at + kWindow <= x.size(); at += kHop) {
    // The speaker's level moves with its gate: take the window's mean off.
    double mean = 0;
    for (std::size_t i = 0; i < kWindow; ++i) mean += x[at + i];
    mean /= kWindow;
    double total = 0;
    for (std::size_t i = 0; i < kWindow; ++i) {
      w[i] = x[at + i] - mean;
      total += w[i] * w[i];
    }
    int label = -1;
    if (total > 1e-4) {
      double best = 0;
      for (std::size_t k = 0; k < candidates.size(); ++k) {
        const double p = Power(w, 0, kWindow, candidates[k]);
        if (p > best) best = p, label = static_cast<int>(k);
      }
    }
    const double t = (static_cast<double>(at) + kWindow / 2.0) / kRate;
    if (!out.empty() && out.back().label == label) {
      out.back().length_s = t - out.back().start_s;
    } else {
      out.push_back({label, t, 0});
    }
  }
  // A window across two notes may pick a third: drop runs under 10 ms, join
  // what meets, and let each run last until the next begins.
  std::vector<Segment> runs;
  for (const Segment& seg : out) {
    if (seg.length_s < 0.01) continue;
    if (!runs.empty() && runs.back().label == seg.label) continue;
    runs.push_back(seg);
  }
  for (std::size_t i = 0; i + 1 < runs.size(); ++i) runs[i].length_s = runs[i + 1].start_s - runs[i].start_s;
  return runs;
}

// Rising crossings of the mean over [from, from + n): the frequency of a plain
// tone. The speaker's wave starts afresh at every tick (the note is set again,
// control word and all), which cuts one period short: spacings far from the
// middle one are left out.
double CrossingHz(const std::vector<double>& x, std::size_t from, std::size_t n) {
  double mean = 0;
  for (std::size_t i = from; i < from + n; ++i) mean += x[i];
  mean /= static_cast<double>(n);
  std::vector<double> rises;
  for (std::size_t i = from + 1; i < from + n; ++i) {
    const double a = x[i - 1] - mean, b = x[i] - mean;
    if (a < 0 && b >= 0) rises.push_back(static_cast<double>(i - 1) + a / (a - b));
  }
  if (rises.size() < 3) return 0;
  std::vector<double> spacings;
  for (std::size_t i = 1; i < rises.size(); ++i) spacings.push_back(rises[i] - rises[i - 1]);
  std::vector<double> sorted = spacings;
  std::nth_element(sorted.begin(), sorted.begin() + static_cast<long>(sorted.size() / 2), sorted.end());
  const double middle = sorted[sorted.size() / 2];
  double total = 0;
  int periods = 0;
  for (const double d : spacings) {
    if (std::fabs(d - middle) > 0.1 * middle) continue;
    total += d;
    ++periods;
  }
  return periods > 0 ? kRate * periods / total : 0;
}

// The fundamental by autocorrelation: the shortest lag that matches nearly as
// well as the best one (so that a period of two cycles is not taken for one).
double PitchHz(const std::vector<double>& x, std::size_t from, std::size_t n) {
  const auto min_lag = static_cast<std::size_t>(kRate / 2000), max_lag = static_cast<std::size_t>(kRate / 100);
  std::vector<double> r(max_lag + 1, 0);
  for (std::size_t lag = min_lag; lag <= max_lag; ++lag) {
    double xy = 0, xx = 0, yy = 0;
    for (std::size_t i = from; i < from + n; ++i) {
      xy += x[i] * x[i + lag];
      xx += x[i] * x[i];
      yy += x[i + lag] * x[i + lag];
    }
    r[lag] = xy / std::sqrt(xx * yy + 1e-12);
  }
  const double best = *std::max_element(r.begin(), r.end());
  for (std::size_t lag = min_lag + 1; lag < max_lag; ++lag) {
    if (r[lag] >= 0.9 * best && r[lag] >= r[lag - 1] && r[lag] >= r[lag + 1]) {
      // Parabolic refinement around the peak.
      const double d = (r[lag - 1] - r[lag + 1]) / (2 * (r[lag - 1] - 2 * r[lag] + r[lag + 1]));
      return kRate / (static_cast<double>(lag) + d);
    }
  }
  return 0;
}

std::vector<double> Capture(const std::string& name, const std::string& options,
                            const std::string& script = "wait 2500\nkey Esc\n", const std::string& settings = "") {
  const auto dir = testing_support::ScratchDir(name);
  if (!settings.empty()) {
    testing_support::CopyShippedData(dir / "data");
    std::ofstream(dir / "data" / "set.dat") << settings << "\r\n";
  }
  const testing_support::RunResult r = testing_support::RunHeadless(dir, script, "--wav out.wav " + options);
  EXPECT_EQ(r.exit_code, 0) << r.err;
  return ReadWav(dir / "out.wav");
}

// The first notes of channel 0 (transpose 24) and their lengths in ticks.
struct FirstNote {
  int note;
  int ticks;
};
constexpr FirstNote kFirstNotes[] = {{79, 8}, {81, 16}, {79, 8}, {77, 16}, {76, 8}, {77, 8}, {74, 24}};

TEST(TuneCapture, SpeakerPlaysChannelZeroAtItsFrequenciesAndTicks) {
  for (const char* options : {"/S", "--no-sound-card"}) {
    const std::vector<double> x = Capture("tune-speaker", options);
    ASSERT_GT(x.size(), 48000u) << options;
    // The distinct notes are the candidates; each note is labelled by its place among them.
    const std::vector<int> notes = {79, 81, 77, 76, 74};
    std::vector<double> hz;
    for (int n : notes)
      hz.push_back(platform::kPitHz / static_cast<double>(sound::SpeakerDivisor(sound::NoteFrequency(n))));
    std::vector<Segment> s = Segments(x, hz);
    while (!s.empty() && s.front().label < 0) s.erase(s.begin());
    ASSERT_GE(s.size(), std::size(kFirstNotes)) << options;
    for (std::size_t i = 0; i < std::size(kFirstNotes); ++i) {
      const FirstNote& n = kFirstNotes[i];
      const auto label = static_cast<int>(std::find(notes.begin(), notes.end(), n.note) - notes.begin());
      ASSERT_EQ(s[i].label, label) << options << " note " << i;
      if (i + 1 < std::size(kFirstNotes)) {
        EXPECT_NEAR(s[i].length_s, n.ticks / kTicksPerSecond, 0.012) << options << " note " << i;
      }
      const auto from = static_cast<std::size_t>((s[i].start_s + 0.02) * kRate);
      const auto len = static_cast<std::size_t>((s[i].length_s - 0.04) * kRate);
      EXPECT_NEAR(CrossingHz(x, from, len), hz[label], hz[label] * 0.003) << options << " note " << i;
    }
  }
}

TEST(TuneCapture, FmPlaysTheFirstNoteOneOctaveLower) {
  const std::vector<double> x = Capture("tune-fm", "");
  ASSERT_GT(x.size(), 48000u);
  std::size_t onset = 0;
  while (onset < x.size() && std::fabs(x[onset]) < 0.01) ++onset;
  ASSERT_LT(onset + 24000, x.size());
  // Channel 0 alone for its first 8 ticks: MIDI 79 on the chip, 784 Hz, where
  // the speaker gives 1568.
  const double first = PitchHz(x, onset + 960, 7200);
  EXPECT_NEAR(first, 440 * std::pow(2, (79 - 69) / 12.0), 8.0);
  // The second note (MIDI 81, 880 Hz) takes over after those 8 ticks.
  const double hz79 = 440 * std::pow(2, (79 - 69) / 12.0), hz81 = 440 * std::pow(2, (81 - 69) / 12.0);
  std::size_t change = onset;
  while (change + 480 < x.size() && Power(x, change, 480, hz81) <= Power(x, change, 480, hz79)) change += 48;
  EXPECT_NEAR(static_cast<double>(change - onset) / kRate, 8 / kTicksPerSecond, 0.015);
}

double Rms(const std::vector<double>& x, std::size_t from, std::size_t to) {
  double mean = 0, sum = 0;
  for (std::size_t i = from; i < to; ++i) mean += x[i];
  mean /= static_cast<double>(to - from);
  for (std::size_t i = from; i < to; ++i) sum += (x[i] - mean) * (x[i] - mean);
  return std::sqrt(sum / static_cast<double>(to - from));
}

// The title tune, then the main menu's until '3' chooses the explanation page,
// which is silent; with the sounds setting off nothing plays at all.
TEST(TuneCapture, TunesStopAtAChoiceAndTheSoundsSettingSilencesThem) {
  const std::string script = "wait 1000\nkey Enter\nwait 1500\nkey 3\nwait 2000\n";
  struct Case {
    const char* options;
    const char* settings;
    bool tunes;
  };
  for (const Case c :
       {Case{"/S", "1111", true}, Case{"", "1111", true}, Case{"/S", "1101", false}, Case{"", "1101", false}}) {
    const std::vector<double> x = Capture("tune-stop", c.options, script, c.settings);
    ASSERT_GT(x.size(), static_cast<std::size_t>(4 * kRate)) << c.options << c.settings;
    const std::size_t end = x.size();
    EXPECT_LT(Rms(x, end - static_cast<std::size_t>(1.5 * kRate), end), 1e-3) << c.options << c.settings;
    const double during_menus = Rms(x, 0, static_cast<std::size_t>(2 * kRate));
    if (c.tunes) {
      EXPECT_GT(during_menus, 0.01) << c.options << c.settings;
    } else {
      EXPECT_LT(during_menus, 1e-3) << c.options << c.settings;
    }
  }
}

}  // namespace

namespace {

// The title tune cut short by a key, the menu's tune, the practice quiz with
// its spoken verdict: the capture is the same whether a silent FM chip rests
// or is clocked throughout, and without a capture the program sees the same
// (its screens at the same moments, the same card found).
TEST(TuneCapture, RestingAndUnheardSoundLeaveEveryRunAsItWas) {
  const std::string script =
      "wait 1000\nkey Enter\nwait 1500\nkey 2\nwait 1900\ndump question.bin\n"
      "key 1\nwait 1500\ndump answered.bin\nkey Enter\nwait 500\nkey Esc\nwait 1500\ndump back.bin\n"
      "wait 6000\nkey Esc\n";
  struct Run {
    const char* options;
    bool wav;
  } runs[] = {{"", true},
              {"--no-fm-rest", true},
              {"", false},
              {"--fm-timer-delay 300", true},
              {"--fm-timer-delay 300 --no-fm-rest", true},
              {"--fm-timer-delay 300", false},
              {"--no-sound-card", true},
              {"--no-sound-card", false}};
  std::vector<std::vector<std::uint8_t>> wavs, dumps;
  for (const Run& r : runs) {
    const auto dir = testing_support::ScratchDir("tune-rest");
    const std::string options = std::string("--seed 4 ") + r.options + (r.wav ? " --wav out.wav" : "");
    const testing_support::RunResult result = testing_support::RunHeadless(dir, script, options);
    ASSERT_EQ(result.exit_code, 0) << r.options << result.err;
    std::vector<std::uint8_t> screens;
    for (const char* d : {"question.bin", "answered.bin", "back.bin"}) {
      const auto b = testing_support::ReadBytes(dir / d);
      ASSERT_EQ(b.size(), 64768u) << r.options << d;
      screens.insert(screens.end(), b.begin(), b.end());
    }
    dumps.push_back(screens);
    if (r.wav) wavs.push_back(testing_support::ReadBytes(dir / "out.wav"));
  }
  ASSERT_EQ(dumps.size(), std::size(runs));
  // With the card (early or late) the same screens; on the speaker alone the same as each other.
  for (std::size_t i = 1; i < 6; ++i) EXPECT_TRUE(dumps[i] == dumps[0]) << runs[i].options;
  EXPECT_TRUE(dumps[7] == dumps[6]) << "the speaker alone, heard or not";
  ASSERT_GT(wavs[0].size(), 44u + 2 * 48000 * 10);
  EXPECT_TRUE(wavs[1] == wavs[0]) << "resting";
  EXPECT_TRUE(wavs[3] == wavs[2]) << "resting, a late chip";
  // Not a silent capture: the tunes are in it.
  std::size_t loud = 0;
  for (std::size_t i = 44; i + 1 < wavs[0].size(); i += 2) {
    loud += std::abs(static_cast<std::int16_t>(wavs[0][i] | wavs[0][i + 1] << 8)) > 2000;
  }
  EXPECT_GT(loud, 48000u);
}

}  // namespace
