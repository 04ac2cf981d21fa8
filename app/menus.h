// The title screen, the main menu and the learning menu.
#pragma once

namespace app {

void ShowTitleScreen();
void MainMenu();
void LearningMenu();
// The heart animation beside a menu until input comes, then the chooser.
void ChooseAnimated();

}  // namespace app
