// The activities the menus dispatch to.
#pragma once

namespace app {

// The chapter of a body system, '1' to '9'.
void RunChapter(char chapter);
void GeneralExplanation();
void SettingsScreen();

}  // namespace app
