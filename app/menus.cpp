#include "app/menus.h"

#include "app/activities.h"
#include "app/run_pictures.h"
#include "app/screen_pieces.h"
#include "app/state.h"
#include "app/texts.h"
#include "pictures/picture.h"
#include "platform/keyboard.h"
#include "screen/chooser.h"
#include "screen/fonts.h"
#include "screen/palette.h"
#include "screen/vga_draw.h"
#include "sound/music.h"

namespace app {
namespace {

void FadeOutNow() {
  screen::FadeOut(pictures::CurPalette);
  Faded = true;
}

void StopMenuTune() {
  if (!SoundsOn()) return;
  sound::StopTune();
  sound::DoneMusic();
}

// The screen shared by both menus, up to the lines.
void DrawMenuScreen() {
  screen::ClearScreen();
  DrawBackground();
  DrawMenuFrame();
  screen::SetColor(12);
  pictures::ShowPicture("msheled1.pvi", 250, 41);
  WriteHebrew(80, 40, texts::kChooseChapter);
}

}  // namespace

void ShowTitleScreen() {
  DrawBackground();
  pictures::ShowPicture("pic5.pvi", 158, 5);
  pictures::ShowPicture("kt1.pvi", 6, 6);
  if (SoundsOn()) {
    sound::InitMusic();
    sound::PlayTune1();
  }
  ShowEnterPrompt();
  while (!InputWaiting()) {
    pictures::ShowPicture("ain3.pvi", 257, 35);
    AnimDelay(150);
    pictures::ShowPicture("ain1.pvi", 257, 35);
    AnimDelay(150);
  }
  if (platform::KeyPressed()) platform::ReadKey();
  FadeOutNow();
  StopMenuTune();
  screen::SetTextJustify(0, 2);
  MainChoice = kBlank;
}

void ChooseAnimated() {
  screen::DrawMenuMarker(14);
  while (!InputWaiting()) {
    pictures::ShowPicture("levk1.pvi", 270, 65);
    if (InputWaiting()) break;
    AnimDelay(140);
    if (InputWaiting()) break;
    pictures::ShowPicture("levk2.pvi", 270, 65);
    if (!InputWaiting()) AnimDelay(140);
  }
  MainChoice = screen::ChooseFromMenu();
  StopMenuTune();
}

void MainMenu() {
  while (MainChoice != kEsc) {
    DrawMenuScreen();
    screen::SetColor(11);
    for (int i = 0; i < 5; ++i) WriteHebrew(80, static_cast<std::int16_t>(64 + 8 * i), texts::kMainLines[i]);
    RestoreMenuPalette();
    screen::MenuMarkX = 50;
    screen::MenuMarkY = 64;
    screen::MenuLastIndex = 4;
    if (SoundsOn()) {
      sound::InitMusic();
      sound::PlayTune2();
    }
    SolidBar(50, 64, 66, 104, 0);
    ChooseAnimated();
    FadeOutNow();
    switch (MainChoice) {
      case '1':
        LearningMenu();
        break;
      case '2':
        RunQuiz();
        break;
      case '3':
        GeneralExplanation();
        break;
      case '4':
        SettingsScreen();
        break;
      default:
        break;
    }
  }
}

void LearningMenu() {
  RunPicMode = RunPicModes::kLesson;
  LearnChoice = kBlank;
  while (LearnChoice != kEsc) {
    DrawMenuScreen();
    screen::SetColor(10);
    for (int i = 0; i < 10; ++i) WriteHebrew(80, static_cast<std::int16_t>(56 + 8 * i), texts::kLearningLines[i]);
    RestoreMenuPalette();
    screen::MenuMarkX = 50;
    screen::MenuMarkY = 56;
    screen::MenuLastIndex = 9;
    if (SoundsOn()) {
      sound::InitMusic();
      sound::PlayTune3();
    }
    SolidBar(50, 56, 66, 138, 0);
    ChooseAnimated();
    LearnChoice = MainChoice;
    MainChoice = '1';
    if (LearnChoice != kEsc) {
      RunChapter(LearnChoice);
      if (LastKey == kEsc) FadeOutNow();
    }
  }
  if (!Faded) FadeOutNow();
}

}  // namespace app
