// Video memory through the DAC as 32-bit XRGB pixels for a window texture.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "host/frame_scaler.h"
#include "platform/video.h"

namespace host {

class FrameConverter {
 public:
  // True when the picture differs from the one last converted (pixels, DAC or mode).
  bool Changed(const platform::Vga& vga) const;
  // Writes 320 x 200 pixels, `pitch` pixels a row. The palette is converted
  // from 6 to 8 bits only when the DAC version moves. Text modes show black.
  // With `changed`, the rows that differ from the last picture are marked there.
  void Convert(const platform::Vga& vga, std::uint32_t* out, int pitch, ChangedRows* changed = nullptr);
  // How often the palette has been converted (for tests).
  int PaletteConversions() const { return palette_conversions_; }

 private:
  static constexpr std::size_t kPixels = std::size_t{platform::kScreenWidth} * platform::kScreenHeight;
  std::array<std::uint32_t, 256> palette_{};
  std::optional<std::uint64_t> dac_version_;
  std::optional<std::uint8_t> mode_;
  std::array<std::uint8_t, kPixels> shown_{};
  int palette_conversions_ = 0;
};

}  // namespace host
