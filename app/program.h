// The program itself: what runs on the PC.
#pragma once

namespace app {

void ProgramMain();
// Start-up up to the title screen: modules, screen, mouse, settings, font, texts.
void StartUp();

}  // namespace app
