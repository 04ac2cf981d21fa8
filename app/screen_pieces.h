// Screen pieces and waits shared by the menus and the lessons.
#pragma once

#include <cstdint>
#include <string>

namespace app {

// Writes UTF-8 display-order text in the selected font.
void WriteHebrew(std::int16_t x, std::int16_t y, const char* utf8);
// Selects the Hebrew font, horizontal, at a size.
void HebrewSize(std::uint16_t size);

void DrawBackground();
void DrawMenuFrame();
// Solid one-pixel outline of the Rect* rectangle: top, right, bottom, left.
void DrawRect();
void DrawRectInRectColor();
void DrawRect13();
void BlinkRect();
// Rect* := the rectangle, then BlinkRect.
void BlinkRect(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2);
void ClearRightPanel();
// A solid bar in a colour (fill colour left as that colour).
void SolidBar(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2, std::uint8_t color);
void ShowEnterPrompt();
void WaitEnter();
void WaitEnterRight();
void WaitEnterOrEsc();
void RestoreMenuPalette();
// The menu palette into the DAC, faded or not, and as the palette fades start
// from.
void LoadMenuPalette();
// True when a key is waiting or a mouse event has come.
bool InputWaiting();
// Reads one keystroke: its code, and for an extended key (code 0) the scan
// code after it, so that nothing of it is left for the next reader.
char ReadKeystroke();
// Reads and drops a waiting keystroke, if there is one.
void DropWaitingKeystroke();

}  // namespace app
