// The audio device's rest: silence lets it sleep, the next sound wakes it with
// that sound's first sample first in line.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "host/audio_rest.h"
#include "platform/audio.h"

#if ANATOMY_HAS_SDL
#include "host/sdl/audio.h"
#endif

namespace {

using host::AudioRest;

std::vector<std::int16_t> Silence(std::size_t n) { return std::vector<std::int16_t>(n, 0); }

TEST(AudioRest, SleepsOnlyAfterTheWholeStretchOfSilence) {
  struct Case {
    const char* what;
    std::vector<std::vector<std::int16_t>> chunks;
    bool tired;
  };
  const std::vector<Case> cases = {
      {"nothing seen", {}, false},
      {"one sample short", {Silence(9)}, false},
      {"the whole stretch", {Silence(10)}, true},
      {"over several chunks", {Silence(4), Silence(3), Silence(3)}, true},
      {"a sound at the end", {Silence(10), {0, 0, 5}}, false},
      {"a negative sample sounds", {Silence(10), {-1}}, false},
      {"counted from the last sound", {{7, 0, 0, 0, 0, 0}, Silence(4)}, false},
      {"and reached after it", {{7, 0, 0, 0, 0, 0}, Silence(5)}, true},
  };
  for (const Case& c : cases) {
    AudioRest rest(10);
    for (const auto& chunk : c.chunks) {
      EXPECT_EQ(rest.Admit(chunk).size(), chunk.size()) << c.what << ": awake, everything is played";
    }
    EXPECT_EQ(rest.Tired(), c.tired) << c.what;
  }
}

TEST(AudioRest, AsleepDropsTheSilenceAndWakesAtTheFirstSound) {
  AudioRest rest(4);
  rest.Admit(Silence(4));
  ASSERT_TRUE(rest.Tired());
  rest.Sleep();
  EXPECT_FALSE(rest.Tired()) << "asleep";
  EXPECT_TRUE(rest.Admit(Silence(100)).empty());
  EXPECT_FALSE(rest.Awake());
  const std::vector<std::int16_t> chunk = {0, 0, 0, 9, 0, -3, 0};
  const auto kept = rest.Admit(chunk);
  EXPECT_TRUE(rest.Awake());
  ASSERT_EQ(kept.size(), 4u);
  EXPECT_EQ(kept.data(), chunk.data() + 3) << "from the first sample that sounds";
  EXPECT_FALSE(rest.Tired());
  rest.Admit(Silence(2));
  EXPECT_FALSE(rest.Tired()) << "one silent sample after the sound, two more";
  rest.Admit(Silence(1));
  EXPECT_TRUE(rest.Tired());
}

#if ANATOMY_HAS_SDL

// A sound on [0, 0.2 s) and from `second` on; each sample says where it is.
class Marked final : public platform::AudioSource {
 public:
  static constexpr std::uint64_t kFirstEnd = 9600;
  static constexpr std::uint64_t kSecond = 3 * platform::kAudioRate + 37;
  static std::int16_t At(std::uint64_t i) {
    if (i < kFirstEnd || i >= kSecond) return static_cast<std::int16_t>(1 + i % 1000);
    return 0;
  }
  void Render(std::uint64_t first, std::size_t count, std::int32_t* mix) override {
    for (std::size_t k = 0; k < count; ++k) mix[k] += At(first + k);
  }
};

class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::string& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    setenv(name, value.c_str(), 1);
  }
  ~ScopedEnv() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// SDL's disk driver writes what the device plays to a file, which it starts
// afresh at each opening: after the wake, the file is what the wake played.
struct WakePlay {
  std::vector<std::int16_t> played;
  std::uint64_t fed = 0;       // samples of the second sound
  std::uint64_t start_in = 0;  // of silence ahead of it at the start level
  std::uint64_t wakes = 0;
  std::uint64_t lost = 0;
};

// Feeds the marked sound until the device has slept and woken again, the
// wake's Feed told that the emulated clock is `wake_lead_ns` ahead.
WakePlay PlayAWake(std::int64_t wake_lead_ns) {
  WakePlay r;
  const auto file = std::filesystem::temp_directory_path() / ("anatomy-audio-" + std::to_string(getpid()) + ".raw");
  const ScopedEnv driver("SDL_AUDIODRIVER", "disk");
  const ScopedEnv out("SDL_DISKAUDIOFILE", file.string());
  const ScopedEnv delay("SDL_DISKAUDIODELAY", "1");
  EXPECT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
  {
    Marked source;
    platform::AudioOutput output;
    output.AddSource(&source);
    output.StartAt(0);
    host::SdlAudio audio;
    EXPECT_TRUE(audio.Open()) << SDL_GetError();
    constexpr std::uint64_t kStepNs = 1'000'000;
    const std::uint64_t second_ns = platform::AudioSampleNs(Marked::kSecond);
    std::uint64_t now = 0;
    // A lead of the whole run lets the queue hold what the test feeds faster
    // than the device plays.
    for (; now + kStepNs < second_ns; now += kStepNs) audio.Feed(output, now, static_cast<std::int64_t>(now));
    EXPECT_FALSE(audio.Awake()) << "asleep after the silence";
    EXPECT_EQ(audio.Sleeps(), 1u);
    const std::uint64_t before = audio.Buffers();
    while (!audio.Awake() && now < second_ns + 10 * kStepNs) {
      audio.Feed(output, now, wake_lead_ns);
      now += kStepNs;
    }
    EXPECT_TRUE(audio.Awake()) << "the second sound woke it";
    r.start_in = audio.StartSamples() - (output.RenderedSamples() - Marked::kSecond);
    for (int i = 0; i < 100; ++i, now += kStepNs) audio.Feed(output, now, static_cast<std::int64_t>(now));
    r.fed = output.RenderedSamples() - Marked::kSecond;
    // Until the device has played what was fed.
    const std::uint64_t buffers = (r.start_in + r.fed + audio.DeviceSamples() - 1) / audio.DeviceSamples();
    for (int i = 0; i < 5000 && audio.Buffers() < before + buffers; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    r.wakes = audio.Wakes();
    r.lost = audio.LostWakes();
  }
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  std::ifstream in(file, std::ios::binary);
  r.played.resize(48000);
  in.read(reinterpret_cast<char*>(r.played.data()), static_cast<std::streamsize>(r.played.size() * 2));
  r.played.resize(static_cast<std::size_t>(in.gcount()) / 2);
  std::filesystem::remove(file);
  return r;
}

TEST(SdlWindowAudio, ClosedInSilenceAndReopenedWithTheSoundsFirstSample) {
  struct Case {
    const char* what;
    std::int64_t wake_lead_ns;
    bool lead_in;  // the start level's silence is played ahead of the sound
  };
  // Due a second before the device can take it, the sound skips the silence
  // queued ahead of it, so that it is not later than any other sample.
  const Case cases[] = {{"on time", 3'000'000'000, true}, {"the device late", -1'000'000'000, false}};
  for (const Case& c : cases) {
    const WakePlay r = PlayAWake(c.wake_lead_ns);
    EXPECT_EQ(r.wakes, 1u) << c.what << ": the wake's first sample was taken";
    EXPECT_EQ(r.lost, 0u) << c.what;
    const std::uint64_t lead_in = c.lead_in ? r.start_in : 0;
    ASSERT_GT(r.fed, 4000u) << c.what;
    ASSERT_GE(r.played.size(), lead_in + r.fed) << c.what;
    // Silence, then all that was fed after the wake, in order, from its first sample on.
    for (std::size_t k = 0; k < lead_in; ++k)
      ASSERT_EQ(r.played[k], 0) << c.what << ": sample " << k << " of the lead-in";
    for (std::size_t k = 0; k < r.fed; ++k) {
      ASSERT_EQ(r.played[lead_in + k], Marked::At(Marked::kSecond + k))
          << c.what << ": sample " << k << " after the wake";
    }
  }
}

#endif

}  // namespace
