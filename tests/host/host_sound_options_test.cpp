/*
 * Checks the sound options in two ways. The first tests call host::ParseOptions directly, for the
 * defaults, accepted values and refusals. The last one starts the built program without a window,
 * lets its time limit stop it, and reads the WAV file it leaves, with and without the sound card.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "host/options.h"
#include "tests/run_program.h"
#include "tests/scratch_dir.h"

namespace {

TEST(SoundOptions, CardAndAudioOptions) {
  // One row is a command line and all the settings it must lead to, so options not given are
  // checked for their defaults too. Ports are read as hexadecimal with or without 0x: "240" gives
  // 0x240.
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
  // 0x225 lies between accepted ports and is still refused; 0x1F0 and 0x300 lie outside them. An
  // option with its value missing is refused as well.
  const std::vector<std::vector<std::string>> bad = {
      {"--sb-port", "225"}, {"--sb-port", "300"}, {"--sb-port", "1F0"}, {"--sb-port", "x"}, {"--sb-irq", "4"},
      {"--sb-irq", "10"},   {"--volume", "101"},  {"--volume", "-1"},   {"--wav"},          {"--fm-timer-delay", "a"},
  };
  for (const auto& args : bad) EXPECT_THROW(host::ParseOptions(args), std::invalid_argument) << args[0];
}

TEST(SoundOptions, HeadlessRunWritesItsWholeTimeToTheWav) {
  const auto dir = testing_support::ScratchDir("wav");
  const std::string script = (dir / "anatomy_wav_test.txt").string();
  const std::string wav = (dir / "anatomy_wav_test.wav").string();
  // The wait is far longer than the 300 ms limit, so it is the limit that ends the run.
  std::ofstream(script) << "wait 100000\n";
  for (const char* card : {"", " --no-sound-card"}) {
    // Otherwise the second run could pass on the file of the first.
    std::filesystem::remove(wav);
    const std::string cmd = std::string(ANATOMY_BINARY) + " --headless --max-time 300 --data " +
                            testing_support::ShippedData().string() + card + " --script " + script + " --wav " + wav +
                            " >/dev/null 2>&1";
    // The run ends at its time limit (exit code 124).
    const int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status)) << card;
    ASSERT_EQ(WEXITSTATUS(status), 124) << card;
    std::ifstream in(wav, std::ios::binary);
    const std::vector<std::uint8_t> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The header fields are read by fixed offsets below, so all 44 bytes must be there.
    ASSERT_GE(b.size(), 44u) << card;
    // Lowest byte first: 80 BB 00 00 reads as 0xBB80, which is 48000.
    auto u32 = [&](std::size_t i) { return std::uint32_t(b[i] | b[i + 1] << 8 | b[i + 2] << 16 | b[i + 3] << 24); };
    EXPECT_EQ(u32(24), 48000u) << card;         // rate
    EXPECT_EQ(b[22] | b[23] << 8, 1) << card;   // mono
    EXPECT_EQ(b[34] | b[35] << 8, 16) << card;  // bits
    EXPECT_EQ(u32(40), b.size() - 44) << card;  // data size filled in at the end
    // The RIFF size leaves out the 8 bytes of its own tag and size field.
    EXPECT_EQ(u32(4), b.size() - 8) << card;
    // The whole run is in it: at least the 300 ms limit, overshot by at most one wait.
    const double seconds = double(b.size() - 44) / 2 / 48000;
    EXPECT_GE(seconds, 0.3) << card;
    EXPECT_LT(seconds, 1.3) << card;
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
