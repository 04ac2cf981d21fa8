/*
 * Tests the scripts that drive the program without a user, along with mouse motion sums and the
 * command line. Some tests only feed text to ParseScript and look at the commands or the
 * ScriptError that come back. Others run a script on a ScriptedMachine while the test body plays
 * the program, drawing, delaying and polling the keyboard. Time there is the machine's emulated
 * clock, so the moments at which keys and captures arrive can be worked out exactly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <limits>
#include <sstream>

#include "host/options.h"
#include "host/script.h"
#include "platform/dos.h"
#include "platform/keyboard.h"
#include "platform/video.h"
#include "tests/run_program.h"
#include "tests/scratch_dir.h"
#include "tests/scripted_machine.h"

namespace {

using Kind = host::ScriptCommand::Kind;

TEST(Script, ParsesEveryCommand) {
  std::istringstream in(
      "# a comment\n"
      "key Enter\n"
      "key 7   # the seventh line\n"
      "key #\n"
      "wait 250\n"
      "\n"
      "idle\n"
      "mouse 0 -18\n"
      "press left\n"
      "release right\n"
      "shot a.png\n"
      "dump a.bin\n"
      "key CtrlBreak\n"
      "key F10\n");
  const auto cmds = host::ParseScript(in);
  ASSERT_EQ(cmds.size(), 12u);
  EXPECT_EQ(cmds[0].kind, Kind::kKey);
  EXPECT_EQ(cmds[0].key.ascii, 13);
  EXPECT_EQ(cmds[0].key.scan, 0x1C);
  EXPECT_EQ(cmds[1].key.ascii, '7');
  EXPECT_EQ(cmds[1].key.scan, 0x08);
  // A # straight after key is the key itself, while the one after "key 7" opens a comment.
  EXPECT_EQ(cmds[2].key.ascii, '#');
  EXPECT_EQ(cmds[3].kind, Kind::kWait);
  EXPECT_EQ(cmds[3].a, 250);
  EXPECT_EQ(cmds[4].kind, Kind::kIdle);
  EXPECT_EQ(cmds[5].kind, Kind::kMouse);
  EXPECT_EQ(cmds[5].b, -18);
  EXPECT_EQ(cmds[6].kind, Kind::kPress);
  EXPECT_EQ(cmds[7].a, 1);
  EXPECT_EQ(cmds[8].file, "a.png");
  EXPECT_EQ(cmds[9].kind, Kind::kDump);
  EXPECT_EQ(cmds[10].kind, Kind::kCtrlBreak);
  EXPECT_EQ(cmds[11].key.scan, 0x44);
  // Function keys have no character, so only the scan code tells them apart.
  EXPECT_EQ(cmds[11].key.ascii, 0);
  EXPECT_EQ(cmds[11].line, 14);
}

TEST(Script, ACaptureMadeNowIsMarked) {
  std::istringstream in("shot a.png now\ndump b.bin now\nshot now\n");
  const auto cmds = host::ParseScript(in);
  ASSERT_EQ(cmds.size(), 3u);
  EXPECT_TRUE(cmds[0].now);
  EXPECT_EQ(cmds[0].file, "a.png");
  EXPECT_TRUE(cmds[1].now);
  EXPECT_EQ(cmds[1].kind, Kind::kDump);
  // The word marks a capture only when a file name comes before it; alone, it is the name.
  EXPECT_FALSE(cmds[2].now) << "a file called now";
  EXPECT_EQ(cmds[2].file, "now");
}

TEST(Script, ACaptureMadeNowComesInTheMiddleOfTheProgramsOwnWait) {
  // The program draws a pixel every 10 ms and polls the keyboard only at the end.
  struct Case {
    const char* mark;
    int from, to;
  };
  // Pixel i is drawn at 10 * i ms, so at 55 ms those of 0 to 50 ms are there: six. Without the
  // mark the capture holds off until the program polls the keyboard, after all twenty.
  for (const Case c : {Case{" now", 6, 6}, Case{"", 20, 20}}) {
    const auto dir = testing_support::ScratchDir("script-now");
    const std::string file = (dir / "d.bin").string();
    testing_support::ScriptedMachine sm("wait 55\ndump " + file + c.mark + "\n");
    std::uint8_t* vram = platform::VideoMemory();
    for (int i = 0; i < 20; ++i) {
      vram[i] = 15;
      platform::Delay(10);
    }
    // The number of polls is bounded, so a dump that never comes fails the size check below
    // instead of hanging the test.
    for (int polls = 0; polls < 10 && !std::filesystem::exists(file); ++polls) platform::KeyPressed();
    const auto d = testing_support::ReadBytes(file);
    ASSERT_EQ(d.size(), 64768u) << c.mark;
    // The dump opens with video memory, so its first twenty bytes are the pixels drawn above.
    const int drawn = static_cast<int>(std::count(d.begin(), d.begin() + 20, 15));
    EXPECT_GE(drawn, c.from) << c.mark;
    EXPECT_LE(drawn, c.to) << c.mark;
  }
}

// The waits follow one another on the clock, whatever the program does
// meanwhile: split or whole, with captures between them or not, they bring
// the next key at the same moment.
TEST(Script, SplitWaitsAndCapturesBringTheKeyAtTheSameMoment) {
  const auto dir = testing_support::ScratchDir("script-split");
  const std::string dump = "dump " + (dir / "d.bin").string() + " now\n";
  const std::string shot = "shot " + (dir / "s.png").string() + "\n";
  const std::string scripts[] = {"wait 250\nkey a\n", "wait 50\nwait 50\nwait 50\nwait 50\nwait 50\nkey a\n",
                                 "wait 100\n" + dump + "wait 150\nkey a\n", "wait 0\nwait 250\n" + dump + "key a\n",
                                 "wait 100\n" + shot + "wait 150\nkey a\n"};
  std::vector<std::uint64_t> seen;
  for (const std::string& script : scripts) {
    testing_support::ScriptedMachine sm(script);
    // Only the time from here on is compared, so the clock's value after construction does not
    // matter.
    const std::uint64_t start = sm.machine().clock.Nanos();
    // The program works in steps of 130 ms and looks for a key between them.
    while (!platform::KeyPressed()) platform::Delay(130);
    seen.push_back(sm.machine().clock.Nanos() - start);
  }
  for (std::size_t i = 1; i < seen.size(); ++i) EXPECT_EQ(seen[i], seen[0]) << scripts[i];
  // The first look at or after 250 ms.
  EXPECT_GE(seen[0], 250'000'000u);
  // The looks fall at 0, 130 and 260 ms, so the key due at 250 ms is seen at 260.
  EXPECT_LT(seen[0], 270'000'000u);
}

TEST(Script, RefusesBadLinesNamingTheLine) {
  struct Case {
    const char* text;
    int line;
  };
  // Blank lines and good commands count towards the line number, so the bad one is named as an
  // editor would show it. Numbers must be whole, waits cannot be negative, and words left over at
  // the end are refused.
  const Case cases[] = {{"key Enter\nfly 3\n", 2},
                        {"key Enterr\n", 1},
                        {"wait\n", 1},
                        {"wait -5\n", 1},
                        {"wait 1.5\n", 1},
                        {"mouse 1\n", 1},
                        {"press middle\n", 1},
                        {"idle now\n", 1},
                        {"\n\nshot\n", 3},
                        {"key \x01\n", 1},
                        {"dump a.bin later\n", 1},
                        {"shot a.png now x\n", 1},
                        // Beyond what a 16-bit motion counter holds.
                        {"mouse 2147483647 0\n", 1},
                        {"mouse 0 -2147483648\n", 1},
                        {"idle\nmouse 32768 0\n", 2},
                        {"mouse -32768 0\n", 1}};
  for (const Case& c : cases) {
    std::istringstream in(c.text);
    try {
      host::ParseScript(in);
      // Reached only when ParseScript did not throw.
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const host::ScriptError& e) {
      EXPECT_EQ(e.line, c.line) << c.text;
    }
  }
}

TEST(Script, AMessageQuotesAtMost80BytesOfAWordWithUnprintableBytesEscaped) {
  struct Case {
    std::string text;
    std::string shown;
  };
  // The cut is made at 80 bytes of the word and the dots go outside the closing quote, so 81 nines
  // show as 80 and dots. Unprintable bytes appear as a backslash, x and two hex digits.
  const Case cases[] = {
      {"fly\x01\x1B\xFF 1\n", "unknown command 'fly\\x01\\x1B\\xFF'"},
      {"key " + std::string(200, 'k') + "\n", "unknown key '" + std::string(80, 'k') + "'..."},
      {"wait " + std::string(81, '9') + "\n", "'" + std::string(80, '9') + "'... is not a number"},
  };
  for (const Case& c : cases) {
    std::istringstream in(c.text);
    try {
      host::ParseScript(in);
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const host::ScriptError& e) {
      EXPECT_EQ(std::string(e.what()), "script line 1: " + c.shown);
    }
  }
}

TEST(Script, AByteOrderMarkOpeningTheScriptIsPassedOver) {
  // EF BB BF is the byte order mark in UTF-8. Left in place, it would become part of the first
  // word, and "key" would not be recognised.
  std::istringstream in("\xEF\xBB\xBFkey Enter\nwait 5\n");
  const auto script = host::ParseScript(in);
  ASSERT_EQ(script.size(), 2u);
  EXPECT_EQ(script[0].kind, Kind::kKey);
  EXPECT_EQ(script[0].key.ascii, 0x0D);
  // Only at the start.
  std::istringstream later("key Enter\n\xEF\xBB\xBFkey Enter\n");
  EXPECT_THROW(host::ParseScript(later), host::ScriptError);
}

TEST(Mouse, MotionSumsStayAtTheEndOfTheirRange) {
  testing_support::TestMachine tm;
  platform::MouseDriver& mouse = tm.machine().mouse;
  // The first move already reaches both limits; the other two would overflow a plain 32-bit sum,
  // so they have to be held at the ends.
  for (int i = 0; i < 3; ++i) mouse.Move(std::numeric_limits<int>::max(), std::numeric_limits<int>::min());
  EXPECT_EQ(mouse.count_x, std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(mouse.count_y, std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(mouse.raw_x, std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(mouse.cursor_x, 639);
  EXPECT_EQ(mouse.cursor_y, 0);
  // The excess is not remembered: one step back shows at once in the count.
  mouse.Move(-1, 1);
  EXPECT_EQ(mouse.count_x, std::numeric_limits<std::int32_t>::max() - 1);
}

TEST(Options, ParsesAndRefuses) {
  // /S is not one of the host's own options, so it is passed on in program_args, while an unknown
  // word starting with -- is refused below.
  const auto o = host::ParseOptions({"--headless", "--seed", "42", "--max-time", "5000", "/S", "--no-mouse"});
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.seed, 42u);
  EXPECT_EQ(o.max_time_ms, 5000u);
  EXPECT_TRUE(o.no_mouse);
  ASSERT_EQ(o.program_args.size(), 1u);
  EXPECT_EQ(o.program_args[0], "/S");
  // A missing value, letters, a sign, an exponent, an unknown option and an empty folder name.
  for (const std::vector<std::string>& bad : std::vector<std::vector<std::string>>{
           {"--seed"}, {"--seed", "x"}, {"--seed", "-1"}, {"--max-time", "1e3"}, {"--frobnicate"}, {"--data", ""}}) {
    EXPECT_THROW(host::ParseOptions(bad), std::invalid_argument) << bad[0];
  }
}

}  // namespace
