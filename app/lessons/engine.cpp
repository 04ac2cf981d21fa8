/*
 * Plays chapter scripts on the screen: RunChapterScript shows the title and menu, RunLesson goes
 * through a lesson's screens, and RunSteps hands each step to the StepRunner overload for its
 * type. Control comes back in two ways. A false result stops the current lesson at once, while the
 * globals LastKey and ChapterChoice tell the chapter loop whether to run a lesson again, go on to
 * another or return to the menu. Animations carry out the same steps through ScreenPlayer.
 */
#include "app/lessons/engine.h"

#include "app/lessons/saved_images.h"
#include "app/observer.h"
#include "app/run_pictures.h"
#include "app/screen_pieces.h"
#include "app/state.h"
#include "app/text_pages.h"
#include "app/visual_text.h"
#include "pictures/picture.h"
#include "platform/dos.h"
#include "platform/keyboard.h"
#include "screen/chooser.h"
#include "screen/palette.h"
#include "screen/shapes.h"
#include "screen/vga_draw.h"
#include "sound/speaker_tone.h"

namespace app::lessons {

namespace {

template <class... F>
struct Overloaded : F... {
  using F::operator()...;
};

// The lesson steps on the screen. Each returns false when it ends the lesson.
struct StepRunner {
  bool operator()(const step::Clear&) const {
    screen::SetBkColor(0);
    screen::ClearScreen();
    return true;
  }
  bool operator()(const step::Pic& s) const {
    pictures::ShowPicture(s.file, s.at.x, s.at.y);
    return true;
  }
  bool operator()(const step::Colour& s) const {
    screen::SetColor(s.index);
    return true;
  }
  bool operator()(const step::Size& s) const {
    HebrewSize(s.size);
    return true;
  }
  bool operator()(const step::Text& s) const {
    WriteHebrew(s.at.x, s.at.y, s.text);
    return true;
  }
  bool operator()(const step::Panel&) const {
    ClearRightPanel();
    return true;
  }
  bool operator()(const step::Panel2&) const {
    SolidBar(kPanel2Box.x1, kPanel2Box.y1, kPanel2Box.x2, kPanel2Box.y2, 1);
    return true;
  }
  bool operator()(const step::Black& s) const {
    SolidBar(s.area.x1, s.area.y1, s.area.x2, s.area.y2, 0);
    return true;
  }
  bool operator()(const step::Lines& s) const {
    ShowLines(s.numbering, s.first, s.last, s.col, s.row);
    return true;
  }
  // ShowPage does its own waiting, so Esc is looked for in LastKey afterwards, as after a kWE
  // wait.
  bool operator()(const step::Page& s) const {
    const step::Lines& l = s.lines;
    ShowPage(l.numbering, l.first, l.last, l.col, l.row);
    return LastKey != kEsc;
  }
  bool operator()(const step::Wait& s) const {
    // Only kWE lets Esc end the lesson; after kW and kWR the next step runs whatever LastKey
    // holds.
    switch (s.kind) {
      case step::WaitKind::kW:
        WaitEnter();
        return true;
      case step::WaitKind::kWR:
        WaitEnterRight();
        return true;
      case step::WaitKind::kWE:
        WaitEnterOrEsc();
        return LastKey != kEsc;
    }
    return true;
  }
  bool operator()(const step::Prompt&) const {
    ShowEnterPrompt();
    return true;
  }
  bool operator()(const step::Blink& s) const {
    BlinkRect(s.area.x1, s.area.y1, s.area.x2, s.area.y2);
    return true;
  }
  bool operator()(const step::MenuPal&) const {
    screen::SetAllPalette(MenuPalette);
    return true;
  }
  bool operator()(const step::Run& s) const {
    ShowRunPicture(s.number);
    return true;
  }
  bool operator()(const step::Stroke& s) const {
    StrokeLine(Cp862(s.text), s.col, s.row);
    return true;
  }
  bool operator()(const step::Grab& s) const {
    GrabImage(s.slot, s.area);
    return true;
  }
  bool operator()(const step::Put& s) const {
    PutImage(s.slot, s.at);
    return true;
  }
  bool operator()(const step::Free& s) const {
    FreeImage(s.slot);
    return true;
  }
  bool operator()(const step::Next& s) const {
    ChapterChoice = s.lesson;
    return true;
  }
  bool operator()(const step::Back&) const {
    // The result is true, so steps after this one still run. The Esc takes effect when the lesson
    // is over and RunChapterScript tests LastKey; a wait placed after this step could replace it.
    LastKey = kEsc;
    return true;
  }
  bool operator()(const step::Animate& s) const { return PlayAnimation(*s.animation); }
  bool operator()(const step::Delay& s) const {
    AnimDelay(s.base_ms);
    return true;
  }
  bool operator()(const step::Background&) const {
    DrawBackground();
    return true;
  }
  bool operator()(const step::MenuMarker& s) const {
    screen::DrawMenuMarker(s.colour);
    return true;
  }
};

// The first match wins if two lessons share a key. The result points into the chapter, so it must
// not outlive it.
const Lesson* FindLesson(const Chapter& chapter, char key) {
  for (const Lesson& l : chapter.lessons) {
    if (l.key == key) return &l;
  }
  return nullptr;
}

}  // namespace

bool RunStep(const Step& s) { return std::visit(StepRunner{}, s); }

void ScreenPlayer::Do(const Step& s) {
  // Do has no result, so the player remembers the Esc. The animation's procedure still runs to its
  // own end, with any further steps carried out, and PlayAnimation reads the flag once it returns.
  if (!std::visit(StepRunner{}, s)) ended_ = true;
}
void ScreenPlayer::Wait(std::uint32_t ms) { platform::Delay(ms); }
void ScreenPlayer::WaitDF(std::uint32_t ms) { AnimDelay(ms); }
bool ScreenPlayer::KeyWaiting() { return platform::KeyPressed(); }
bool ScreenPlayer::InputWaiting() { return app::InputWaiting(); }
void ScreenPlayer::DropKey() { ReadKeystroke(); }
int ScreenPlayer::Random3() { return static_cast<int>(platform::Random(3)); }
void ScreenPlayer::Tone(std::uint16_t hz) { sound::SpeakerToneOn(hz); }
void ScreenPlayer::ToneOff() { sound::SpeakerToneOff(); }
void ScreenPlayer::Circle(Point c, std::int16_t r) { screen::Circle(c.x, c.y, static_cast<std::uint16_t>(r)); }
void ScreenPlayer::Line(Box b) { screen::Line(b.x1, b.y1, b.x2, b.y2); }
void ScreenPlayer::Bar(Box b, std::uint8_t colour) { SolidBar(b.x1, b.y1, b.x2, b.y2, colour); }
char ScreenPlayer::GetLastKey() { return LastKey; }
void ScreenPlayer::SetLastKey(char key) { LastKey = key; }

bool RunSteps(const Steps& steps) {
  for (const Step& s : steps) {
    if (!RunStep(s)) return false;
  }
  return true;
}

bool PlayAnimation(const Animation& animation) {
  // Told before the play starts, because the two moments are counted from the start.
  if (Observer* o = CurrentObserver())
    o->AnimationStarted(animation.name, animation.moment_a_ms, animation.moment_b_ms);
  // A new player for each run, so an Esc in an earlier animation cannot end this one.
  ScreenPlayer player;
  animation.play(player);
  return !player.Ended();
}

void RunLesson(const Lesson& lesson) {
  CurrentPlace.stage = Stage::kLesson;
  CurrentPlace.lesson = lesson.key;
  CurrentPlace.screen = 0;
  for (const Screen& screen : lesson.screens) {
    ++CurrentPlace.screen;
    const bool on = RunSteps(screen);
    // Comes before the result is tested, so a screen cut short by Esc is reported too.
    NoteScreenDone();
    if (!on) return;
  }
}

void RunChapterScript(const Chapter& chapter) {
  CurrentPlace = {chapter.key, Stage::kTitle};
  if (!chapter.title.empty()) {
    // The result is ignored: Esc in the title skips the rest of its steps, not the chapter.
    RunSteps(chapter.title);
    NoteScreenDone();
  }
  if (chapter.menu.empty()) {
    // One lesson run straight from the learning menu.
    if (!chapter.lessons.empty()) RunLesson(chapter.lessons.front());
    FreeAllImages();
    CurrentPlace = {};
    return;
  }
  // Any value but kEsc would do; it lets the loop start, and ChooseFromMenu replaces it.
  ChapterChoice = '9';
  while (ChapterChoice != kEsc) {
    CurrentPlace = {chapter.key, Stage::kMenu};
    // The marker's place first: a menu may draw the marker itself.
    screen::MenuMarkX = 130;
    screen::MenuMarkY = chapter.mark_y;
    screen::MenuLastIndex = chapter.last_index;
    RunSteps(chapter.menu);
    NoteWait(true);
    ChapterChoice = screen::ChooseFromMenu();
    // Runs after Esc in the menu as well, since the choice is not tested until the inner loop.
    RunSteps(chapter.after_choice);
    // Must follow after_choice: an Esc left in LastKey by a wait there would skip the loop below,
    // and with it the chosen lesson.
    LastKey = '1';
    // Runs until LastKey is Esc. After a lesson that leaves another key, ChapterChoice is looked
    // up again, so a Next step leads on to another lesson, and without one the same lesson starts
    // over. In chapter 9, lesson '2' ends with Back: this loop stops, ChapterChoice is still '2',
    // and the outer loop draws the menu again. Esc in the menu ends both loops; a key with no
    // lesson ends only this one.
    while (LastKey != kEsc) {
      if (ChapterChoice == kEsc) {
        LastKey = kEsc;
        for (int k : chapter.menu_images) FreeImage(k);
      } else if (const Lesson* lesson = FindLesson(chapter, ChapterChoice)) {
        RunLesson(*lesson);
      } else {
        LastKey = kEsc;
      }
    }
  }
  // Whatever a lesson left by ending early goes back to the heap with the chapter.
  FreeAllImages();
  CurrentPlace = {};
}

}  // namespace app::lessons
