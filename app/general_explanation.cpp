/*
 * Draws the general explanation page, passing its record range to ShowPage through the globals
 * FirstRecord and LastRecord.
 */
#include "app/general_explanation.h"

#include "app/activities.h"
#include "app/screen_pieces.h"
#include "app/text_pages.h"
#include "screen/vga_draw.h"

namespace app {

void GeneralExplanation() {
  screen::ClearScreen();
  DrawBackground();
  RestoreMenuPalette();
  FirstRecord = kGeneralFirstRecord;
  LastRecord = kGeneralLastRecord;
  ShowPage(15, 2);
}

}  // namespace app
