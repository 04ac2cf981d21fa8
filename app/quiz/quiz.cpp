/*
 * Runs the practice quiz: PracticeQuiz shows a title, then repeats AskOneQuestion until Esc. A
 * question draws a random item, offers its name among three others, judges the choice and shows
 * the right name. The helpers pass the item number through QuizItem, which ChooseSlots overwrites
 * for each line; QuizAnswer therefore keeps the right item, and must be set before the lines are
 * chosen.
 */
#include "app/quiz/quiz.h"

#include <string_view>

#include "app/menus.h"
#include "app/run_pictures.h"
#include "app/screen_pieces.h"
#include "app/state.h"
#include "app/texts.h"
#include "app/visual_text.h"
#include "pictures/picture.h"
#include "platform/dos.h"
#include "platform/power_on.h"
#include "screen/chooser.h"
#include "screen/shapes.h"
#include "screen/vga_draw.h"
#include "sound/sound_paths.h"
#include "sound/speaker_sample.h"
#include "sound/voice.h"

namespace app::quiz {

std::int16_t QuizItem = 0;
std::int16_t QuizAnswer = 0;
std::int16_t PreviousItem = 0;
std::int16_t RightSlot = 1;
std::array<std::uint8_t, 4> SlotItems{};
std::string AnswerName;
char QuizKey = '1';

namespace {

const platform::PowerOnValues kPowerOn(4, "app/quiz", QuizItem, QuizAnswer, PreviousItem, RightSlot, SlotItems,
                                       AnswerName, QuizKey);

std::int16_t RandomItem() { return static_cast<std::int16_t>(platform::Random(kItemCount) + 1); }

const Item* ItemOf(int number) { return number >= 1 && number <= kItemCount ? &kItems[number - 1] : nullptr; }

void DrawItem(const Item& item) {
  if (item.palette) pictures::ShowPicture(item.palette, kPicturePlace.x, kPicturePlace.y);
  if (item.picture) pictures::ShowPicture(item.picture, kPicturePlace.x, kPicturePlace.y);
  if (item.run) ShowRunPicture(item.run);
  if (item.caption) {
    // The line picture has left its last run's colour.
    screen::SetColor(kRightNameColour);
    HebrewSize(1);
    WriteHebrew(kCaptionPlace.x, kCaptionPlace.y, item.caption);
  }
}

// The answer lines: the right item on RightSlot, three other items elsewhere, all different.
void ChooseSlots() {
  for (int s = 1; s <= 4; ++s) {
    bool taken = true;
    while (taken) {
      if (s == RightSlot) {
        QuizItem = QuizAnswer;
      } else {
        do QuizItem = RandomItem();
        while (QuizItem == QuizAnswer);
      }
      taken = false;
      // Looks only at the lines before s; later entries still hold the previous question's items.
      for (int k = 1; k < s; ++k) taken = taken || SlotItems[k - 1] == QuizItem;
    }
    QuizItemName();
    SlotItems[s - 1] = static_cast<std::uint8_t>(QuizItem);
    WriteHebrew(kNamesX, NameY(s), AnswerName.c_str());
  }
}

void SayAnswer(bool right) {
  // A path other than the two tested below plays nothing.
  const sound::SoundPath path = sound::FeedbackPath(Settings[kSetVoice] == 1);
  const std::string file(sound::FeedbackFile(path, right));
  if (path == sound::SoundPath::kCardVoice) {
    sound::PlayVoiceFile(file);
  } else if (path == sound::SoundPath::kSpeakerSample) {
    sound::PlaySampleFile(file);
  }
}

// One question; false when it ends the quiz with a fade.
bool AskOneQuestion() {
  screen::ClearScreen();
  HebrewSize(2);
  screen::SetColor(4);
  WriteHebrew(35, 2, texts::kQuizFindTheName);
  RestoreMenuPalette();
  HebrewSize(1);
  screen::SetColor(14);

  // Equal values make ShowQuizItem draw a number, and as 0 is no item the first draw is taken. The
  // previous question's item may thus come again.
  QuizItem = 0;
  PreviousItem = 0;
  ShowQuizItem();
  QuizAnswer = QuizItem;

  screen::SetColor(14);
  WriteHebrew(220, 48, texts::kQuizChooseAnAnswer);
  screen::SetColor(kNameColour);
  RightSlot = static_cast<std::int16_t>(platform::Random(4) + 1);
  ChooseSlots();
  WriteHebrew(kNamesX, NameY(5), texts::kQuizExit);
  screen::SetColor(kHelpColour);
  WriteHebrew(kMarkerX, 120, texts::kQuizChooseWithArrows);
  WriteHebrew(kMarkerX, 132, texts::kQuizAndPressEnter);

  screen::MenuMarkX = kMarkerX;
  screen::MenuMarkY = kFirstNameY;
  screen::MenuLastIndex = 4;
  QuizKey = screen::ChooseFromMenu();
  const std::size_t at = std::string_view("1234").find(QuizKey);
  const int chosen = at == std::string_view::npos ? 0 : static_cast<int>(at) + 1;

  if (QuizKey == kEsc) {
    FadeOutNow();
    return false;
  }
  screen::SetColor(kNameColour);
  HebrewSize(2);
  const bool right = chosen == RightSlot;
  WriteHebrew(kVerdictPlace.x, kVerdictPlace.y, right ? texts::kQuizWellDone : texts::kQuizWrong);
  SayAnswer(right);

  HebrewSize(1);
  QuizItem = QuizAnswer;
  screen::SetColor(kRightNameColour);
  QuizItemName();
  WriteHebrew(kNamesX, NameY(RightSlot), AnswerName.c_str());
  WaitEnterOrEsc();
  // Esc or a right click at this wait ends the loop in PracticeQuiz, although true is returned.
  QuizKey = LastKey;
  // The next fade starts from what the screen shows, not from the last
  // picture's own palette.
  LoadMenuPalette();
  return true;
}

}  // namespace

// A QuizItem that already differs from PreviousItem is drawn as it stands, without a new random
// number.
void ShowQuizItem() {
  while (QuizItem == PreviousItem) QuizItem = RandomItem();
  if (const Item* item = ItemOf(QuizItem)) DrawItem(*item);
}

void QuizItemName() {
  if (const Item* item = ItemOf(QuizItem)) AnswerName = item->name;
}

void DrawShapesBand() {
  screen::SetFillStyle(1, 15);
  screen::Bar(0, 132, 319, 199);
  screen::SetFillStyle(1, 0);
  screen::Bar(50, 137, 269, 194);

  screen::SetColor(10);
  screen::Line(100, 142, 125, 187);
  screen::Line(100, 142, 75, 187);
  screen::Line(75, 187, 125, 187);
  screen::SetFillStyle(1, 10);
  // The fill stops at its border colour, so each outline must be closed and drawn in the colour
  // passed here.
  screen::FloodFill(106, 182, 10);

  screen::SetColor(12);
  screen::Circle(159, 165, 27);
  screen::Line(130, 142, 130, 187);
  screen::Line(130, 142, 159, 142);
  screen::Line(130, 187, 159, 187);
  screen::SetFillStyle(1, 12);
  // The circle's arc cuts the box on its left, so the inside and the two left corners each need a
  // starting point.
  screen::FloodFill(159, 182, 12);
  screen::FloodFill(136, 185, 12);
  screen::FloodFill(136, 144, 12);

  screen::SetColor(9);
  screen::Line(190, 187, 238, 187);
  screen::Line(214, 187, 190, 142);
  screen::Line(214, 187, 238, 142);
  screen::Line(238, 142, 238, 187);
  screen::Line(190, 142, 190, 187);
  screen::SetFillStyle(1, 9);
  // The slanted lines meet at 214,187 and leave a wedge open at the top; only the triangles on
  // either side are filled.
  screen::FloodFill(200, 182, 9);
  screen::FloodFill(224, 182, 9);
}

void PracticeQuiz() {
  screen::ClearScreen();
  DrawShapesBand();
  HebrewSize(4);
  screen::SetColor(12);
  WriteHebrew(70, 40, texts::kQuizTitle);
  HebrewSize(1);
  screen::SetColor(14);
  RestoreMenuPalette();
  AnimDelay(200);
  // A key pressed during the title would otherwise answer the first question.
  DropWaitingKeystroke();

  // An earlier quiz may have left kEsc here, which would keep the loop from starting.
  QuizKey = '1';
  RunPicMode = RunPicModes::kQuiz;
  while (QuizKey != kEsc && AskOneQuestion()) {
  }
  RunPicMode = RunPicModes::kLesson;
}

}  // namespace app::quiz
