// The settings file set.dat and the settings screen.
#pragma once

#include <string>

namespace app {

void LoadSettings();
void SaveSettings();
// DelayFactor from the fast-computer setting.
void UpdateDelayFactor();
// The four characters that SaveSettings writes.
std::string SettingsLine();

}  // namespace app
