#include "app/program.h"

#include "platform/keyboard.h"
#include "platform/video.h"

namespace app {

void ProgramMain() {
  platform::video_bios::SetMode(platform::kModeVga256);
  while (platform::ReadKey() != 27) {
  }
  platform::video_bios::SetMode(platform::kModeText);
}

}  // namespace app
