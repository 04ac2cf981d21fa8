/*
 * Draws the title screen and the two menus, and runs the activity chosen from them. RunMenu paints
 * a menu, starts its tune and sets the chooser's marker globals; ChooseAnimated then waits, stores
 * the answer in MainChoice and stops the tune. Both menus get their answer through MainChoice, so
 * LearningMenu keeps its own in LearnChoice. Faded ties each fade to the palette load that must
 * follow it.
 */
#include "app/menus.h"

#include "app/activities.h"
#include "app/quiz/quiz.h"
#include "app/run_pictures.h"
#include "app/screen_pieces.h"
#include "app/state.h"
#include "app/texts.h"
#include "pictures/picture.h"
#include "screen/chooser.h"
#include "screen/fonts.h"
#include "screen/palette.h"
#include "screen/vga_draw.h"
#include "sound/music.h"

namespace app {

void FadeOutNow() {
  // From the colours on the screen: CurPalette may still hold a lesson's palette.
  screen::Palette shown;
  screen::GetAllPalette(shown);
  screen::FadeOut(shown);
  // Lets the next RestoreMenuPalette load the palette; it returns at once while Faded is false.
  Faded = true;
}

namespace {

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

// A menu of numbered lines and a leaving line, with its tune, answered by the chooser.
struct MenuLayout {
  const char* const* lines;
  int count;
  std::uint8_t colour;
  std::int16_t first_y;
  std::int16_t marker_bar_bottom;
  void (*tune)();
};

void RunMenu(const MenuLayout& menu) {
  DrawMenuScreen();
  screen::SetColor(menu.colour);
  for (int i = 0; i < menu.count; ++i) {
    WriteHebrew(80, static_cast<std::int16_t>(menu.first_y + 8 * i), menu.lines[i]);
  }
  // After a fade the menu has been drawn unseen; loading the palette only now makes it appear
  // complete.
  RestoreMenuPalette();
  screen::MenuMarkX = 50;
  screen::MenuMarkY = menu.first_y;
  screen::MenuLastIndex = static_cast<std::int8_t>(menu.count - 1);
  if (SoundsOn()) {
    sound::InitMusic();
    menu.tune();
  }
  SolidBar(50, menu.first_y, 66, menu.marker_bar_bottom, 0);
  ChooseAnimated();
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
  // Takes the key that ended the loop, which would otherwise answer the main menu.
  DropWaitingKeystroke();
  FadeOutNow();
  StopMenuTune();
  screen::SetTextJustify(0, 2);
  MainChoice = kBlank;
}

void ChooseAnimated() {
  screen::DrawMenuMarker(14);
  // InputWaiting only looks, so a key stays for ChooseFromMenu to read; testing around each delay
  // keeps the response within about one delay.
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
    RunMenu({texts::kMainLines, 5, 11, 64, 104, sound::PlayTune2});
    FadeOutNow();
    switch (MainChoice) {
      case '1':
        LearningMenu();
        break;
      case '2':
        quiz::PracticeQuiz();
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
    RunMenu({texts::kLearningLines, 10, 10, 56, 138, sound::PlayTune3});
    LearnChoice = MainChoice;
    // MainMenu loops on MainChoice: left at kEsc by this menu, it would end the main menu too.
    MainChoice = '1';
    if (LearnChoice != kEsc) {
      RunChapter(LearnChoice);
      if (LastKey == kEsc) FadeOutNow();
    }
  }
  // Esc leaves the menu lit, since RunMenu's palette restore has cleared Faded.
  if (!Faded) FadeOutNow();
}

}  // namespace app
