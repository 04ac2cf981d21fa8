/*
 * Closes the graphics screen before writing the message, so that it appears in text mode.
 */
#include "app/fatal.h"

#include "platform/dos.h"
#include "screen/vga_draw.h"

namespace app {

void DataFileFailed(const std::string& file, const std::string& what) {
  screen::CloseVga();
  platform::WriteStdErr("anatomy: " + file + ": " + what);
  platform::Halt(1);
}

}  // namespace app
