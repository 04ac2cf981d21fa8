// The title screen, the main menu and the learning menu.
#pragma once

namespace app {

void ShowTitleScreen();
void MainMenu();
void LearningMenu();
// Fades the screen to black from the colours it shows; Faded := true.
void FadeOutNow();
// The heart animation beside a menu until input comes, then the chooser.
void ChooseAnimated();

}  // namespace app
