#include "app/activities.h"
#include "app/screen_pieces.h"
#include "app/text_pages.h"
#include "screen/vga_draw.h"

namespace app {

void GeneralExplanation() {
  screen::ClearScreen();
  DrawBackground();
  RestoreMenuPalette();
  FirstRecord = 1950;
  LastRecord = 1966;
  ShowPage(15, 2);
}

}  // namespace app
