#include <cstdint>

#include "app/fatal.h"
#include "app/menus.h"
#include "app/program.h"
#include "app/screen_pieces.h"
#include "app/settings.h"
#include "app/state.h"
#include "pictures/picture.h"
#include "pictures/std_palette.h"
#include "platform/damaged_files.h"
#include "platform/dos.h"
#include "screen/chooser.h"
#include "screen/fonts.h"
#include "screen/guard.h"
#include "screen/palette.h"
#include "screen/vga_draw.h"
#include "sound/voice.h"

namespace app {
namespace {

constexpr std::uint16_t kRecordSize = 26;

// The modules start in their order: guard, drawing lists (nothing to do),
// pictures, the card, the sequencer (nothing to do), the voice.
void StartModules() {
  screen::InitGuard();
  pictures::InitPictures();
  sound::InitSoundCard();
  sound::InitVoice();
}

void OpenTextFile() {
  TextFile.Assign("korib.dat");
  TextFile.Reset(kRecordSize);
  if (const int err = platform::IOResult(); err != 0) DataFileFailed("korib.dat", platform::FileErrorText(err));
}

// Esc in the main menu: the screen back to the text mode, exit code 0.
[[noreturn]] void Shutdown() {
  screen::RestoreBreakVector();
  screen::ClearScreen();
  screen::CloseVga();
  platform::Halt(0);
}

}  // namespace

void StartUp() {
  StartModules();
  screen::InitVga();
  pictures::MakeStdPalette();
  screen::GetAllPalette(MenuPalette);
  platform::Randomize();
  screen::ClearScreen();
  Faded = false;
  screen::InitMouse();
  LoadSettings();
  UpdateDelayFactor();
  screen::MenuStep = 8;
  HebrewFont = screen::LoadFont("Hebrew.bin");
  screen::SetTextStyle(HebrewFont, 0, 1);
  screen::SetTextJustify(0, 2);
  screen::SetFillStyle(1, 0);
  screen::ClearScreen();
  OpenTextFile();
}

void ProgramMain() {
  StartUp();
  ShowTitleScreen();
  MainMenu();
  Shutdown();
}

}  // namespace app
