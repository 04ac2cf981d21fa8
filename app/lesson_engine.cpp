/*
 * Plays a chapter from its script: the title, then the menu, then lessons, each a list of screens
 * made of steps. RunStep carries out one step, and its false result travels up through RunSteps to
 * RunLesson, which then drops the remaining screens. The globals LastKey and ChapterChoice carry
 * the outcome back to the loops in RunChapterScript: the first says whether to return to the menu,
 * the second which lesson comes next. Saved images outlive single screens and lessons, and are
 * released at the latest when the chapter ends.
 */
#include "app/lesson_engine.h"

#include "app/animations.h"
#include "app/lessons/observer.h"
#include "app/run_pictures.h"
#include "app/screen_pieces.h"
#include "app/state.h"
#include "app/text_pages.h"
#include "app/visual_text.h"
#include "pictures/picture.h"
#include "screen/chooser.h"
#include "screen/fonts.h"
#include "screen/palette.h"
#include "screen/vga_draw.h"

namespace app::lessons {

// Indexed directly by the slot numbers of the scripts, 1 to 6, so element 0 stays empty.
std::array<platform::HeapBlock, kSavedImages + 1> SavedImages;

namespace {

bool ValidSlot(int k) { return k >= 1 && k <= kSavedImages; }

// The text routines take their range and position from globals, so all four are set before either
// call.
void Lines(const Step& s, bool lesson_numbers) {
  FirstRecord = s.a;
  LastRecord = s.b;
  TextCol = s.c;
  TextRow = s.d;
  if (lesson_numbers) {
    ShowLessonLines();
  } else {
    ShowLines();
  }
}

// False when the step ends the lesson.
bool RunStep(const Step& s) {
  // Esc ends a lesson through the two page steps and WE. The other cases fall through to true, W
  // and WR included, whatever key was pressed.
  switch (s.op) {
    case Op::kClear:
      screen::SetBkColor(0);
      screen::ClearScreen();
      break;
    case Op::kPic:
      pictures::ShowPicture(s.text, s.a, s.b);
      break;
    case Op::kColour:
      screen::SetColor(static_cast<std::uint8_t>(s.a));
      break;
    case Op::kSize:
      HebrewSize(static_cast<std::uint16_t>(s.a));
      break;
    case Op::kText:
      WriteHebrew(s.a, s.b, s.text);
      break;
    case Op::kPanel:
      ClearRightPanel();
      break;
    case Op::kPanel2:
      SolidBar(201, 0, 319, 191, 1);
      break;
    case Op::kBlack:
      SolidBar(s.a, s.b, s.c, s.d, 0);
      break;
    case Op::kLinesR:
    case Op::kLinesA:
      Lines(s, s.op == Op::kLinesR);
      break;
    case Op::kPageR:
      FirstRecord = s.a;
      LastRecord = s.b;
      ShowLessonPage(s.c, s.d);
      return LastKey != kEsc;
    case Op::kPageA:
      FirstRecord = s.a;
      LastRecord = s.b;
      ShowPage(s.c, s.d);
      return LastKey != kEsc;
    case Op::kW:
      WaitEnter();
      break;
    case Op::kWR:
      WaitEnterRight();
      break;
    case Op::kWE:
      WaitEnterOrEsc();
      return LastKey != kEsc;
    case Op::kPrompt:
      ShowEnterPrompt();
      break;
    case Op::kBlink:
      RectX1 = s.a;
      RectY1 = s.b;
      RectX2 = s.c;
      RectY2 = s.d;
      BlinkRect();
      break;
    case Op::kMenuPal:
      screen::SetAllPalette(MenuPalette);
      break;
    case Op::kRun:
      RunPicNumber = s.text;
      ShowRunPicture();
      break;
    case Op::kStroke:
      // Scripts hold captions as UTF-8, while the line to stroke is set in code page 862.
      LineText = Cp862(s.text);
      TextCol = s.a;
      TextRow = s.b;
      StrokeLine();
      break;
    case Op::kGrab:
      GrabImage(s.e, s.a, s.b, s.c, s.d);
      break;
    case Op::kPut:
      PutImage(s.e, s.a, s.b);
      break;
    case Op::kFree:
      FreeImage(s.e);
      break;
    case Op::kNext:
      // Takes effect when the lesson is over: the chapter loop looks at ChapterChoice again after
      // RunLesson returns.
      ChapterChoice = static_cast<char>(s.e);
      break;
    case Op::kBack:
      // Does not stop the screen by itself. It makes the chapter loop return to the menu, provided
      // no later wait stores another key.
      LastKey = kEsc;
      break;
    case Op::kAnim:
      RunAnimation(s.anim);
      break;
    case Op::kDelay:
      AnimDelay(static_cast<std::uint32_t>(s.a));
      break;
  }
  return true;
}

const Lesson* FindLesson(const Chapter& chapter, char key) {
  for (const Lesson& l : chapter.lessons) {
    if (l.key == key) return &l;
  }
  return nullptr;
}

}  // namespace

void GrabImage(int k, std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2) {
  if (!ValidSlot(k)) return;
  // A slot grabbed again gives its old block back first.
  SavedImages[static_cast<std::size_t>(k)].Reset();
  // The old block is already released here, so the two need not fit on the heap together. If the
  // allocation fails, the slot is left empty and a later PutImage draws nothing.
  platform::HeapBlock block(screen::ImageSize(x1, y1, x2, y2));
  if (block) screen::GetImage(x1, y1, x2, y2, std::span<std::uint8_t>(block.Data(), block.Size()));
  SavedImages[static_cast<std::size_t>(k)] = std::move(block);
}

void PutImage(int k, std::int16_t x, std::int16_t y) {
  if (!ValidSlot(k)) return;
  const platform::HeapBlock& b = SavedImages[static_cast<std::size_t>(k)];
  if (b) screen::PutImage(x, y, std::span<const std::uint8_t>(b.Data(), b.Size()), screen::CopyPut);
}

void FreeImage(int k) {
  if (ValidSlot(k)) SavedImages[static_cast<std::size_t>(k)].Reset();
}

void FreeAllImages() {
  for (auto& b : SavedImages) b.Reset();
}

bool RunSteps(const Steps& steps) {
  for (const Step& s : steps) {
    if (!RunStep(s)) return false;
  }
  return true;
}

void RunLesson(const Lesson& lesson) {
  CurrentPlace.stage = Stage::kLesson;
  CurrentPlace.lesson = lesson.key;
  CurrentPlace.screen = 0;
  for (const Screen& screen : lesson.screens) {
    ++CurrentPlace.screen;
    const bool on = RunSteps(screen);
    // Reported before the test below, so a screen ended with Esc counts as done too.
    NoteScreenDone();
    if (!on) return;
  }
}

void RunChapterScript(const Chapter& chapter) {
  CurrentPlace = {chapter.key, Stage::kTitle};
  RunSteps(chapter.title);
  NoteScreenDone();
  if (chapter.menu.empty()) {
    // One lesson run straight from the learning menu.
    if (!chapter.lessons.empty()) RunLesson(chapter.lessons.front());
    FreeAllImages();
    CurrentPlace = {};
    return;
  }
  // Any value but Esc will do; it only lets the loop start.
  ChapterChoice = '9';
  while (ChapterChoice != kEsc) {
    CurrentPlace = {chapter.key, Stage::kMenu};
    RunSteps(chapter.menu);
    screen::MenuMarkX = 130;
    screen::MenuMarkY = chapter.mark_y;
    screen::MenuLastIndex = chapter.last_index;
    NoteWait(true);
    ChapterChoice = screen::ChooseFromMenu();
    RunSteps(chapter.after_choice);
    // Set after after_choice has run, since a wait in those steps may have left Esc in LastKey and
    // the inner loop would then be skipped.
    LastKey = '1';
    while (LastKey != kEsc) {
      if (ChapterChoice == kEsc) {
        LastKey = kEsc;
        // Released on leaving, not after each lesson, because lessons put these images on the
        // screen again.
        for (int k : chapter.menu_images) FreeImage(k);
      } else if (const Lesson* lesson = FindLesson(chapter, ChapterChoice)) {
        RunLesson(*lesson);
      } else {
        // A choice without a lesson just draws the menu again.
        LastKey = kEsc;
      }
    }
  }
  // Whatever a lesson left by ending early goes back to the heap with the chapter.
  FreeAllImages();
  CurrentPlace = {};
}

}  // namespace app::lessons
