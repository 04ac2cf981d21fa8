#include "app/state.h"

#include "platform/power_on.h"

namespace app {

std::array<std::int16_t, 5> Settings{};
std::uint16_t DelayFactor = 1;
screen::Palette MenuPalette{};
bool Faded = false;
char LastKey = kBlank;
char MainChoice = kBlank;
char LearnChoice = kBlank;
char ChapterChoice = kBlank;
platform::File TextFile;
std::int16_t RectX1 = 0, RectY1 = 0, RectX2 = 0, RectY2 = 0, RectColor = 0;
std::uint16_t HebrewFont = 0;

namespace {
const platform::PowerOnValues kPowerOn(4, "app/state", Settings, DelayFactor, MenuPalette, Faded, LastKey, MainChoice,
                                       LearnChoice, ChapterChoice, RectX1, RectY1, RectX2, RectY2, RectColor,
                                       HebrewFont);
// The file of the machine before is gone with it: its handle is dropped, not closed.
const platform::PowerOnReset kTextFile(4, "app/state", [] { TextFile = platform::File{}; });
}  // namespace

// With the fast-computer setting on, a base of 100 ms becomes 300.
void AnimDelay(std::uint32_t base_ms) { platform::Delay(base_ms * DelayFactor); }

bool SoundsOn() { return Settings[kSetSounds] == 1; }

}  // namespace app
