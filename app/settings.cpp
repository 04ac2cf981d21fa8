#include "app/settings.h"

#include <algorithm>
#include <array>
#include <string>

#include "app/activities.h"
#include "app/fatal.h"
#include "app/screen_pieces.h"
#include "app/state.h"
#include "app/texts.h"
#include "platform/damaged_files.h"
#include "platform/dos.h"
#include "platform/keyboard.h"
#include "screen/palette.h"
#include "screen/vga_draw.h"

namespace app {
namespace {

constexpr const char* kSettingsFile = "set.dat";

// The value of a one-character decimal string; 0 when it is not a digit.
std::int16_t DigitValue(char c) { return c >= '0' && c <= '9' ? static_cast<std::int16_t>(c - '0') : 0; }

const char* ValueText(int i) { return Settings[static_cast<std::size_t>(i)] == 1 ? texts::kYes : texts::kNo; }

std::int16_t ValueY(int i) { return static_cast<std::int16_t>(30 * i + 30); }

// The screen's keys until Esc: the current line's value blinks, the arrows
// move between the lines and toggle the value.
void ChooseSettings() {
  int current = 1;
  char key = '1';
  while (key != kEsc) {
    // An arrow is 0, then its scan code; any other key stands alone.
    if (key == 0) key = platform::ReadKey();
    const auto code = static_cast<unsigned char>(key);
    auto& entry = Settings[static_cast<std::size_t>(current)];
    if (code == formats::kScanLeft || code == formats::kScanRight || code == formats::kEnterChar) {
      entry = entry == 1 ? 0 : 1;
    } else if (code == formats::kScanUp && current > 1) {
      --current;
    } else if (code == formats::kScanDown && current < 4) {
      ++current;
    }
    screen::Bar(90, ValueY(current), 120, static_cast<std::int16_t>(30 * current + 50));
    while (!platform::KeyPressed()) {
      screen::SetColor(13);
      WriteHebrew(90, ValueY(current), ValueText(current));
      platform::Delay(30);
      screen::SetColor(11);
      WriteHebrew(90, ValueY(current), ValueText(current));
    }
    key = platform::ReadKey();
  }
}

}  // namespace

void LoadSettings() {
  platform::File f;
  f.Assign(kSettingsFile);
  f.Reset(1);
  if (const int err = platform::IOResult(); err != 0) DataFileFailed(kSettingsFile, platform::FileErrorText(err));
  // The first line, at most 255 characters.
  std::array<char, 256> line{};
  std::size_t len = 0;
  while (len < 255) {
    char c = 0;
    std::uint16_t got = 0;
    f.BlockRead(&c, 1, &got);
    if (platform::IOResult() != 0) DataFileFailed(kSettingsFile, "cannot be read");
    if (got == 0 || c == '\r' || c == '\n' || c == 0x1A) break;
    line[len++] = c;
  }
  f.Close();
  if (platform::IOResult() != 0) DataFileFailed(kSettingsFile, "cannot be closed");
  for (int i = 1; i <= 4; ++i)
    Settings[static_cast<std::size_t>(i)] = DigitValue(line[static_cast<std::size_t>(i - 1)]);
  // Each setting is read as it stands, but a line the program never writes is damage.
  const auto digit = [](char c) { return c >= '0' && c <= '9'; };
  if (len < 4 || !std::all_of(line.begin(), line.begin() + 4, digit))
    platform::ReportDamagedFile(kSettingsFile, len == 0 ? "is empty" : "does not begin with four decimal digits");
}

std::string SettingsLine() {
  std::string s;
  for (int i = 1; i <= 4; ++i) s += std::to_string(Settings[static_cast<std::size_t>(i)])[0];
  return s;
}

void SaveSettings() {
  const std::string bytes = SettingsLine() + "\r\n";
  // A file of this run's own, made afresh, reaches the disk and then takes
  // the place of set.dat in one step; another run saving at once does the same.
  const std::string temp = platform::FreshTemporaryName(kSettingsFile);
  platform::File f;
  f.Assign(temp);
  f.RewriteNew(1);
  f.BlockWrite(bytes.data(), static_cast<std::uint16_t>(bytes.size()));
  f.Commit();
  f.Close();
  const int written = platform::IOResult();
  const int replaced = written == 0 ? platform::ReplaceFile(temp, kSettingsFile) : 0;
  if (replaced == platform::kErrFolderNotFlushed) DataFileFailed(kSettingsFile, platform::FileErrorText(replaced));
  if (written != 0 || replaced != 0) {
    platform::EraseFile(temp);
    DataFileFailed(kSettingsFile, "cannot be written");
  }
}

void UpdateDelayFactor() { DelayFactor = Settings[kSetFast] == 1 ? 3 : 1; }

void SettingsScreen() {
  screen::ClearScreen();
  SolidBar(0, 0, 319, 199, 11);
  SolidBar(20, 20, 299, 179, 1);
  screen::SetColor(13);
  HebrewSize(2);
  WriteHebrew(45, 30, texts::kSettingsTitle);
  screen::SetColor(10);
  HebrewSize(1);
  WriteHebrew(48, 180, texts::kSettingsHelp);
  WriteHebrew(48, 190, texts::kSettingsExit);
  screen::SetColor(12);
  screen::SetAllPalette(MenuPalette);
  for (int i = 0; i < 4; ++i) WriteHebrew(130, static_cast<std::int16_t>(60 + 30 * i), texts::kSettingLabels[i]);
  screen::SetColor(11);
  for (int i = 1; i <= 4; ++i) WriteHebrew(90, ValueY(i), ValueText(i));

  try {
    ChooseSettings();
  } catch (const platform::ProgramHalt& h) {
    // The window was closed: the program ends as leaving the screen would.
    if (!h.runtime_error) {
      UpdateDelayFactor();
      SaveSettings();
    }
    throw;
  }
  UpdateDelayFactor();
  SaveSettings();
}

}  // namespace app
