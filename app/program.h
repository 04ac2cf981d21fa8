// The program itself: what runs on the PC.
#pragma once

namespace app {

void ProgramMain();

}  // namespace app
