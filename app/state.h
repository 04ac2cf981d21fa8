// Program-wide state of the application, alive for the whole run.
#pragma once

#include <array>
#include <cstdint>

#include "formats/keys.h"
#include "platform/dos.h"
#include "screen/palette.h"

namespace app {

// Settings[1..4]: mouse use, human voice, sounds, fast computer; 1 means yes.
extern std::array<std::int16_t, 5> Settings;
inline constexpr int kSetMouse = 1;
inline constexpr int kSetVoice = 2;
inline constexpr int kSetSounds = 3;
inline constexpr int kSetFast = 4;

extern std::uint16_t DelayFactor;
extern screen::Palette MenuPalette;
extern bool Faded;
extern char LastKey;
extern char MainChoice;
extern char LearnChoice;
extern char ChapterChoice;
// korib.dat, records of 26 bytes; opened at start-up and never closed.
extern platform::File TextFile;
extern std::int16_t RectX1, RectY1, RectX2, RectY2, RectColor;
extern std::uint16_t HebrewFont;

inline constexpr char kEsc = formats::kEscChar;
inline constexpr char kBlank = ' ';

// An animation delay: base milliseconds times DelayFactor.
void AnimDelay(std::uint32_t base_ms);
bool SoundsOn();

}  // namespace app
