/*
 * Turns palette pixels into XRGB and keeps the mode, DAC version and pixels of the last picture.
 * Changed compares against that record without touching it, and Convert brings it up to date.
 */
#include "host/frame_converter.h"

#include <algorithm>
#include <cstring>

#include "host/capture.h"

namespace host {

bool FrameConverter::Changed(const platform::Vga& vga) const {
  if (mode_ != vga.mode) return true;
  if (vga.mode != platform::kModeVga256) return false;
  return dac_version_ != vga.dac_version || std::memcmp(shown_.data(), vga.memory.data(), kPixels) != 0;
}

void FrameConverter::Convert(const platform::Vga& vga, std::uint32_t* out, int pitch, ChangedRows* changed) {
  // This must be worked out before the members are updated below. Both start empty, and an empty
  // optional differs from any value, so the first call marks every row.
  const bool all = mode_ != vga.mode || dac_version_ != vga.dac_version;
  if (changed) {
    // Marks are only added, so rows already set by the caller stay set.
    for (std::size_t y = 0; y < changed->size(); ++y) {
      const std::size_t at = y * platform::kScreenWidth;
      (*changed)[y] = (*changed)[y] || all || vga.mode != platform::kModeVga256 ||
                      std::memcmp(shown_.data() + at, vga.memory.data() + at, platform::kScreenWidth) != 0;
    }
  }
  mode_ = vga.mode;
  const auto rows = static_cast<std::size_t>(platform::kScreenHeight);
  const auto cols = static_cast<std::size_t>(platform::kScreenWidth);
  const auto stride = static_cast<std::size_t>(pitch);
  // The kept pixels are left alone here; the mode change marks every row when graphics return.
  if (vga.mode != platform::kModeVga256) {
    for (std::size_t y = 0; y < rows; ++y) std::fill_n(out + y * stride, cols, 0xFF000000u);
    return;
  }
  if (dac_version_ != vga.dac_version) {
    const auto dac8 = Dac8(vga.dac);
    for (std::size_t i = 0; i < palette_.size(); ++i) {
      palette_[i] = 0xFF000000u | std::uint32_t{dac8[i * 3]} << 16 | std::uint32_t{dac8[i * 3 + 1]} << 8 |
                    std::uint32_t{dac8[i * 3 + 2]};
    }
    dac_version_ = vga.dac_version;
    ++palette_conversions_;
  }
  // Copied only after the row comparison above, which needs the old pixels.
  std::memcpy(shown_.data(), vga.memory.data(), kPixels);
  const std::uint8_t* src = shown_.data();
  for (std::size_t y = 0; y < rows; ++y) {
    std::uint32_t* row = out + y * stride;
    for (std::size_t x = 0; x < cols; ++x) row[x] = palette_[src[x]];
    src += cols;
  }
}

}  // namespace host
