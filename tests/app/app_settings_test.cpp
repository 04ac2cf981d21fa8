/*
 * Runs the settings code on a scripted machine: a test puts a set.dat into the machine's file
 * system, LoadSettings reads it into app::Settings, and SettingsScreen then takes keys and writes
 * the file back. Loading has to come before the screen, because the screen edits and saves the
 * values already held in app::Settings. What is checked afterwards is the file's text, the list of
 * damaged files, the delay factor seen through the machine's clock, and the halt code when the
 * program ends early.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string_view>

#include "app/activities.h"
#include "app/settings.h"
#include "app/state.h"
#include "platform/dos.h"
#include "screen/vga_draw.h"
#include "tests/scripted_machine.h"

namespace {

using testing_support::ScriptedMachine;
using namespace std::string_view_literals;

// An absent file yields a text that no expected content equals, so the comparison fails with a
// readable message instead of reading through a null pointer.
std::string FileText(ScriptedMachine& sm, const char* name) {
  const auto* bytes = sm.fs().Get(name);
  return bytes ? std::string(bytes->begin(), bytes->end()) : std::string("<missing>");
}

// The names of the temporary files the machine's folder holds.
std::string Temporaries(ScriptedMachine& sm) {
  std::string names;
  for (const auto& [name, bytes] : sm.fs().files) {
    // The match is case-sensitive, so a lower-case .tmp name would not be listed.
    if (name.ends_with(".TMP")) names += name + " ";
  }
  return names;
}

TEST(Settings, LinesOfTheFileAndWhatIsWrittenBack) {
  struct Case {
    // A string_view rather than a C string, because one case holds a NUL between its digits and
    // its length must count past it.
    std::string_view line;
    // What LoadSettings must leave in Settings, before a key is taken.
    std::array<std::int16_t, 4> values;
    const char* keys;
    const char* written;
    const char* damage = "";  // what set.dat is named for, if anything
  };
  // A character that is no digit reads as 0 in its own place, and a line end stops the reading:
  // "a1b1" gives 0, 1, 0, 1 and "1\n111" gives 1, 0, 0, 0. The cursor starts on the first setting
  // and stops at both ends. In the first arrow case Down, Right turns on the second setting, then
  // Down, Down, Left turns on the fourth, giving 0101. Digits above 1, as in 2222, are kept and
  // not named as damage.
  const Case cases[] = {
      {"1111\r\n", {1, 1, 1, 1}, "key Esc\n", "1111\r\n"},
      {"0000\r\n", {0, 0, 0, 0}, "key Enter\nkey Esc\n", "1000\r\n"},
      {"1101", {1, 1, 0, 1}, "key Esc\n", "1101\r\n"},
      {"0100 and more", {0, 1, 0, 0}, "key Esc\n", "0100\r\n"},
      // Lines the program never writes: read as they stand, and named.
      {"12", {1, 2, 0, 0}, "key Esc\n", "1200\r\n", "does not begin with four decimal digits"},
      {"a1b1\r\n", {0, 1, 0, 1}, "key Esc\n", "0101\r\n", "does not begin with four decimal digits"},
      {"", {0, 0, 0, 0}, "key Esc\n", "0000\r\n", "is empty"},
      {"\r\n1111", {0, 0, 0, 0}, "key Esc\n", "0000\r\n", "is empty"},
      {"1\n111", {1, 0, 0, 0}, "key Esc\n", "1000\r\n", "does not begin with four decimal digits"},
      {" 1111", {0, 1, 1, 1}, "key Esc\n", "0111\r\n", "does not begin with four decimal digits"},
      {"11\0"
       "1"sv,
       {1, 1, 0, 1},
       "key Esc\n",
       "1101\r\n",
       "does not begin with four decimal digits"},
      // Arrows, and the letters that share their codes.
      {"0000\r\n", {0, 0, 0, 0}, "key Down\nkey Right\nkey Down\nkey Down\nkey Left\nkey Esc\n", "0101\r\n"},
      {"0000\r\n", {0, 0, 0, 0}, "key P\nkey M\nkey H\nkey K\nkey Esc\n", "1100\r\n"},
      {"0000\r\n",
       {0, 0, 0, 0},
       "key Up\nkey Enter\nkey Down\nkey Down\nkey Down\nkey Down\nkey Enter\nkey Esc\n",
       "1001\r\n"},
      // A digit other than 0 or 1 toggles to 1.
      {"2222\r\n", {2, 2, 2, 2}, "key Enter\nkey Esc\n", "1222\r\n"},
  };
  for (const Case& c : cases) {
    ScriptedMachine sm(c.keys);
    sm.fs().Put("set.dat", std::vector<std::uint8_t>(c.line.begin(), c.line.end()));
    app::LoadSettings();
    for (int i = 0; i < 4; ++i)
      EXPECT_EQ(app::Settings[static_cast<std::size_t>(i + 1)], c.values[static_cast<std::size_t>(i)]) << c.line;
    const auto& damaged = sm.machine().damaged_files.List();
    if (*c.damage) {
      // An assertion that stops the test, since the next lines index the first entry.
      ASSERT_EQ(damaged.size(), 1u) << c.line;
      EXPECT_EQ(damaged[0].name, "set.dat");
      EXPECT_EQ(damaged[0].what, c.damage) << c.line;
    } else {
      // The message reads damaged[0] only when the expectation fails, and then the list has an
      // entry.
      EXPECT_TRUE(damaged.empty()) << c.line << ": " << damaged[0].what;
    }
    app::SettingsScreen();
    // Esc saves even when nothing was toggled, so the file is brought to four digits and a line
    // end: "0100 and more" comes back as "0100\r\n".
    EXPECT_EQ(FileText(sm, "set.dat"), c.written) << c.line << " / " << c.keys;
    EXPECT_EQ(Temporaries(sm), "");
  }
}

TEST(Settings, KeysTypedAtOnceAreEachTakenInTurn) {
  struct Case {
    std::vector<platform::Keystroke> keys;  // all in the buffer before the screen starts
    const char* written;
  };
  // Each keystroke is a scan code and a character; the arrows carry character 0.
  constexpr platform::Keystroke kRight{0x4D, 0}, kDown{0x50, 0}, kEnter{0x1C, 13}, kEsc{0x01, 27};
  // Starting from 1111, Down, Right, Down, Right clears the second and third settings and leaves
  // 1001. A key dropped from the buffer or taken twice would give another line.
  const std::vector<Case> cases = {
      {{kRight, kEsc}, "0111\r\n"},
      {{kEnter, kEsc}, "0111\r\n"},
      {{kDown, kDown, kEnter, kEsc}, "1101\r\n"},
      {{kDown, kRight, kDown, kRight, kEsc}, "1001\r\n"},
  };
  for (const Case& c : cases) {
    // The script is empty, so the keys come from TypeKey alone.
    ScriptedMachine sm("");
    sm.fs().Put("set.dat", {'1', '1', '1', '1', '\r', '\n'});
    app::LoadSettings();
    for (const platform::Keystroke& k : c.keys) sm.machine().TypeKey(k);
    app::SettingsScreen();
    EXPECT_EQ(FileText(sm, "set.dat"), c.written) << c.keys.size() << " keys";
  }
}

// The fourth setting selects the factor. It starts at 0, where a delay of 140 lasts 140 ms; three
// Downs and Enter turn it to 1, and the same call then lasts 420 ms.
TEST(Settings, FastComputerMakesAnimationDelaysThreeTimesLonger) {
  ScriptedMachine sm("key Down\nkey Down\nkey Down\nkey Enter\nkey Esc\n");
  sm.fs().Put("set.dat", {'1', '1', '1', '0', '\r', '\n'});
  app::LoadSettings();
  app::UpdateDelayFactor();
  auto& clock = sm.machine().clock;
  std::uint64_t t = clock.Nanos();
  app::AnimDelay(140);
  EXPECT_EQ(clock.Nanos() - t, 140'000'000u);
  app::SettingsScreen();
  // The start time is taken again so that time spent inside the screen is not counted.
  t = clock.Nanos();
  app::AnimDelay(140);
  EXPECT_EQ(clock.Nanos() - t, 420'000'000u);
}

int HaltCode(const std::function<void()>& f, std::string& err) {
  ::testing::internal::CaptureStderr();
  // Stays -1 when f returns without halting, which keeps a normal return apart from a halt with
  // code 0.
  int code = -1;
  try {
    f();
  } catch (const platform::ProgramHalt& h) {
    code = h.code;
  }
  err = ::testing::internal::GetCapturedStderr();
  return code;
}

TEST(Settings, FailuresEndTheProgramWithAMessageAndCode1) {
  std::string err;
  {
    ScriptedMachine sm("");
    EXPECT_EQ(HaltCode(app::LoadSettings, err), 1);
    EXPECT_NE(err.find("set.dat"), std::string::npos) << err;
  }
  {
    ScriptedMachine sm("");
    sm.fs().Put("set.dat", {'1'});
    // The failure sets are given the name in upper case, although the file is put in lower case.
    sm.fs().failing_reads.insert("SET.DAT");
    EXPECT_EQ(HaltCode(app::LoadSettings, err), 1);
  }
  {
    ScriptedMachine sm("key Esc\n");
    sm.fs().Put("set.dat", {'1', '0', '1', '0', '\r', '\n'});
    // Loading still succeeds on a read-only file; it is the save on Esc that halts.
    sm.fs().read_only.insert("SET.DAT");
    app::LoadSettings();
    EXPECT_EQ(HaltCode(app::SettingsScreen, err), 1);
    EXPECT_NE(err.find("set.dat"), std::string::npos) << err;
    // The old file is left whole.
    EXPECT_EQ(FileText(sm, "set.dat"), "1010\r\n");
    EXPECT_EQ(Temporaries(sm), "");
  }
}

}  // namespace

namespace {

// From 1110 the script clears the first setting, then the second, and turns on the fourth, giving
// 0011. The halt must still save this and bring DelayFactor to 3.
TEST(Settings, ClosingTheWindowOnTheScreenSavesWhatItShows) {
  // The script ends without Esc: the program is ended as a closed window ends it.
  ScriptedMachine sm("key Enter\nkey Down\nkey Enter\nkey Down\nkey Down\nkey Enter\n");
  sm.fs().Put("set.dat", {'1', '1', '1', '0', '\r', '\n'});
  app::LoadSettings();
  app::UpdateDelayFactor();
  std::string err;
  EXPECT_EQ(HaltCode(app::SettingsScreen, err), 0) << err;
  EXPECT_EQ(FileText(sm, "set.dat"), "0011\r\n");
  EXPECT_EQ(app::DelayFactor, 3);
}

}  // namespace
