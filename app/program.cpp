/*
 * Brings up the VGA screen, reads keys until Esc (27), then closes the screen and halts the
 * program.
 */
#include "app/program.h"

#include "platform/dos.h"
#include "platform/keyboard.h"
#include "screen/guard.h"
#include "screen/vga_draw.h"

namespace app {

void ProgramMain() {
  screen::InitGuard();
  screen::InitVga();
  screen::ClearScreen();
  while (platform::ReadKey() != 27) {
  }
  screen::ClearScreen();
  screen::CloseVga();
  platform::Halt(0);
}

}  // namespace app
