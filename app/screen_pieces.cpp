/*
 * Gives the menus, lessons and quiz their shared pieces: Hebrew text, frames, bars, prompts, waits
 * and the menu palette. The three waits draw a prompt and then run WaitLoop, which leaves the
 * outcome in LastKey for the caller. The rectangle routines take their corners from the RectX1 to
 * RectY2 globals, and Faded tells RestoreMenuPalette whether there is anything to do.
 */
#include "app/screen_pieces.h"

#include "app/geometry.h"
#include "app/observer.h"
#include "app/state.h"
#include "app/texts.h"
#include "app/visual_text.h"
#include "pictures/picture.h"
#include "platform/keyboard.h"
#include "screen/chooser.h"
#include "screen/fonts.h"
#include "screen/palette.h"
#include "screen/vga_draw.h"

namespace app {

void WriteHebrew(std::int16_t x, std::int16_t y, const char* utf8) { screen::OutTextXY(x, y, Cp862(utf8)); }

void HebrewSize(std::uint16_t size) { screen::SetTextStyle(HebrewFont, 0, size); }

void DrawBackground() {
  pictures::ShowPicture("reka1.psc", 1, 1);
  screen::SetBkColor(1);
  HebrewSize(2);
  screen::SetColor(14);
  WriteHebrew(kMakerNameBox.x1, kMakerNameBox.y1, texts::kMakerName);
  // Background colour 1 and size 2 serve the maker's name alone; later text expects 0 and size 1.
  screen::SetBkColor(0);
  HebrewSize(1);
}

namespace {

void Outline(int x1, int y1, int x2, int y2) {
  auto s = [](int v) { return static_cast<std::int16_t>(v); };
  screen::Line(s(x1), s(y1), s(x2), s(y1));
  screen::Line(s(x2), s(y1), s(x2), s(y2));
  screen::Line(s(x2), s(y2), s(x1), s(y2));
  screen::Line(s(x1), s(y2), s(x1), s(y1));
}

// The prompt row of a wait: an earlier prompt may have written anywhere on it
// (the one of WaitEnterOrEsc reaches past the middle).
void ClearPromptRow() {
  screen::SetFillStyle(1, 0);
  screen::Bar(1, kPromptY, 319, 199);
}

// Runs the shared wait; `right_is_esc` for WaitEnterOrEsc.
void WaitLoop(bool right_is_esc) {
  NoteWait(right_is_esc);
  while (true) {
    // Forgets clicks made before the wait, and clears the event again after a button that does not
    // count.
    screen::MouseEvent = false;
    while (!platform::KeyPressed() && !screen::MouseEvent) {
    }
    // A key wins when a click has come as well.
    if (platform::KeyPressed()) {
      LastKey = ReadKeystroke();
      return;
    }
    // A left click stands for Enter: kBlank is not kEsc, so callers go on.
    if (screen::MouseButtons & 1) {
      LastKey = kBlank;
      return;
    }
    if (right_is_esc && (screen::MouseButtons & 2)) {
      LastKey = kEsc;
      return;
    }
  }
}

}  // namespace

void DrawMenuFrame() {
  screen::SetColor(10);
  WriteHebrew(20, 8, texts::kFrameTitle);
  struct Frame {
    int x1, y1, x2, y2;
    std::uint8_t color;
  };
  // The first frame holds the title; the other six are nested, each one pixel further in.
  static constexpr Frame kFrames[] = {{1, 1, 319, 20, 11},   {1, 23, 319, 199, 11}, {2, 24, 318, 198, 11},
                                      {3, 25, 317, 197, 13}, {4, 26, 316, 196, 13}, {5, 27, 315, 195, 7},
                                      {6, 28, 314, 194, 7}};
  for (const Frame& f : kFrames) {
    screen::SetColor(f.color);
    Outline(f.x1, f.y1, f.x2, f.y2);
  }
}

void DrawRect() { Outline(RectX1, RectY1, RectX2, RectY2); }

void DrawRectInRectColor() {
  screen::SetColor(static_cast<std::uint8_t>(RectColor));
  DrawRect();
}

void DrawRect13() {
  screen::SetColor(13);
  DrawRect();
}

// Six rounds of four steps of 30 ms take about 720 ms. Colour 12 comes twice and so lasts twice as
// long, and the rectangle stays on the screen in colour 11.
void BlinkRect() {
  for (int i = 0; i < 6; ++i) {
    for (std::uint8_t c : {15, 12, 12, 11}) {
      screen::SetColor(c);
      DrawRect();
      platform::Delay(30);
    }
  }
}

// The corners stay in the globals, so a later DrawRect outlines the same area.
void BlinkRect(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2) {
  RectX1 = x1;
  RectY1 = y1;
  RectX2 = x2;
  RectY2 = y2;
  BlinkRect();
}

void SolidBar(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2, std::uint8_t color) {
  screen::SetFillStyle(1, color);
  screen::Bar(x1, y1, x2, y2);
}

void ClearRightPanel() {
  constexpr Box p = kPanelBox;
  SolidBar(p.x1, p.y1, p.x2, p.y2, 1);
  // SolidBar leaves its fill colour set; this puts 0 back for later bars.
  screen::SetFillStyle(1, 0);
}

// Only draws the prompt, clearing the left part of the row; the caller does the waiting.
void ShowEnterPrompt() {
  screen::SetColor(14);
  SolidBar(1, kPromptY, 160, 199, 0);
  WriteHebrew(10, kPromptY, texts::kPressEnter);
}

void WaitEnter() {
  ClearPromptRow();
  screen::SetColor(14);
  WriteHebrew(10, kPromptY, texts::kPressEnter);
  screen::SetBkColor(0);
  WaitLoop(false);
}

void WaitEnterRight() {
  screen::SetColor(14);
  ClearPromptRow();
  WriteHebrew(200, kPromptY, texts::kPressEnter);
  screen::SetBkColor(0);
  WaitLoop(false);
}

// Sets no colour, unlike the other waits: the prompt appears in the caller's current one.
void WaitEnterOrEsc() {
  ClearPromptRow();
  WriteHebrew(1, kPromptY, texts::kPressEnterOrEsc);
  screen::SetBkColor(0);
  WaitLoop(true);
}

void RestoreMenuPalette() {
  if (!Faded) return;
  Faded = false;
  screen::SetAllPalette(MenuPalette);
}

// Loads regardless of Faded and also updates CurPalette, which RestoreMenuPalette leaves alone.
void LoadMenuPalette() {
  screen::SetAllPalette(MenuPalette);
  pictures::CurPalette = MenuPalette;
}

bool InputWaiting() { return platform::KeyPressed() || screen::MouseEvent; }

char ReadKeystroke() {
  const char key = platform::ReadKey();
  // Arrow and function keys arrive as 0 and a second code. Left unread, that code would pass for
  // the next key: 80, the down arrow, would read as 'P'.
  if (key == 0) platform::ReadKey();
  return key;
}

// Removes one keystroke at most and leaves MouseEvent as it is.
void DropWaitingKeystroke() {
  if (platform::KeyPressed()) ReadKeystroke();
}

}  // namespace app
