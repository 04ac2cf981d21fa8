/*
 * Checks the sound options twice over: first as parsed values and refusals, then by running the
 * built program headless and measuring the WAV file it leaves behind. The last test needs the
 * binary and data paths supplied as macros by the build, and a shell to run the command.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "host/options.h"

namespace {

TEST(SoundOptions, CardAndAudioOptions) {
  // The first row pins the defaults, and the other rows repeat them for whatever they don't set.
  // Ports are read as hexadecimal with or without the 0x prefix, so "240" gives 0x240.
  struct Case {
    std::vector<std::string> args;
    bool card;
    std::uint16_t port;
    int irq;
    std::uint64_t delay_ms;
    std::string wav;
    int volume;
  } cases[] = {
      {{}, true, 0x220, 7, 0, "", 100},
      {{"--no-sound-card"}, false, 0x220, 7, 0, "", 100},
      {{"--sb-port", "240", "--sb-irq", "5"}, true, 0x240, 5, 0, "", 100},
      {{"--sb-port", "0x2F0", "--sb-irq", "2"}, true, 0x2F0, 2, 0, "", 100},
      {{"--fm-timer-delay", "300", "--wav", "out.wav", "--volume", "0"}, true, 0x220, 7, 300, "out.wav", 0},
  };
  for (const Case& c : cases) {
    const host::Options o = host::ParseOptions(c.args);
    const std::string what = c.args.empty() ? "(none)" : c.args[0];
    EXPECT_EQ(!o.no_sound_card, c.card) << what;
    EXPECT_EQ(o.sb_port, c.port) << what;
    EXPECT_EQ(o.sb_irq, c.irq) << what;
    EXPECT_EQ(o.fm_timer_delay_ms, c.delay_ms) << what;
    EXPECT_EQ(o.wav, c.wav) << what;
    EXPECT_EQ(o.volume, c.volume) << what;
  }
}

TEST(SoundOptions, RefusedValues) {
  // The volumes sit just outside the accepted ends, 0 and 100. "1F0" is well-formed hexadecimal,
  // so it is refused for its value and not its spelling.
  const std::vector<std::vector<std::string>> bad = {
      {"--sb-port", "225"}, {"--sb-port", "300"}, {"--sb-port", "1F0"}, {"--sb-port", "x"}, {"--sb-irq", "4"},
      {"--sb-irq", "10"},   {"--volume", "101"},  {"--volume", "-1"},   {"--wav"},          {"--fm-timer-delay", "a"},
  };
  for (const auto& args : bad) EXPECT_THROW(host::ParseOptions(args), std::invalid_argument) << args[0];
}

TEST(SoundOptions, HeadlessRunWritesItsWholeTimeToTheWav) {
  const auto dir = std::filesystem::temp_directory_path();
  const std::string script = (dir / "anatomy_wav_test.txt").string();
  const std::string wav = (dir / "anatomy_wav_test.wav").string();
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // script before the program reads it.
  std::ofstream(script) << "wait 250\nkey Esc\n";
  for (const char* card : {"", " --no-sound-card"}) {
    // Without this, the second run could pass on the file left by the first.
    std::filesystem::remove(wav);
    const std::string cmd = std::string(ANATOMY_BINARY) + " --headless --data " + ANATOMY_DATA + card + " --script " +
                            script + " --wav " + wav + " >/dev/null 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << card;
    const auto size = std::filesystem::file_size(wav);
    // 44 header bytes and 2 bytes a sample at 48 kHz: 250 ms and the key's own time.
    EXPECT_GE(size, 44u + 2u * 12000u) << card;
    // 250 ms is 12000 samples, so the size must be at least 24044 bytes; the key may add less than
    // 480 samples (10 ms), keeping it under 25004.
    EXPECT_LT(size, 44u + 2u * 12000u + 2u * 480u) << card;
  }
  std::filesystem::remove(script);
  std::filesystem::remove(wav);
}

}  // namespace
