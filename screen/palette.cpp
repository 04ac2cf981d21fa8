/*
 * Loads and reads the VGA colour table through the video BIOS, and sets single entries through the
 * DAC ports, which the fade uses.
 */
#include "screen/palette.h"

#include "platform/ports.h"
#include "platform/video.h"

namespace screen {

void SetAllPalette(const Palette& pal) {
  const Palette local = pal;  // the BIOS gets a copy, never the caller's table
  platform::video_bios::SetDacBlock(0, 256, local.data());
}

void GetAllPalette(Palette& pal) { platform::video_bios::GetDacBlock(0, 256, pal.data()); }

void SetDacColor(std::uint8_t index, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  // The index goes first; the DAC then takes red, green and blue in that order.
  platform::OutPort(0x3C8, index);
  platform::OutPort(0x3C9, r);
  platform::OutPort(0x3C9, g);
  platform::OutPort(0x3C9, b);
}

void FadeOut(const Palette& pal) {
  const Palette copy = pal;
  for (unsigned level = 100; level >= 1; --level) {
    for (unsigned i = 0; i < 256; ++i) {
      auto scale = [&](std::uint8_t c) {
        // A 63 becomes 31 at level 50 and 0 at level 1.
        return static_cast<std::uint8_t>(static_cast<std::uint16_t>(c * level) / 100);
      };
      SetDacColor(static_cast<std::uint8_t>(i), scale(copy[i * 3]), scale(copy[i * 3 + 1]), scale(copy[i * 3 + 2]));
    }
  }
}

}  // namespace screen
