// Pictures of the screen: a PNG through the DAC, or a raw dump.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/video.h"

namespace host {

// 320 x 200 RGB pixels of video memory seen through the DAC (8 bits a component).
std::vector<std::uint8_t> ScreenRgb(const platform::Vga& vga);
// The 6-bit DAC as 8-bit components.
std::array<std::uint8_t, 768> Dac8(const platform::DacTable& dac);
// Throws std::runtime_error when the file cannot be written.
void WritePng(const std::string& path, const std::vector<std::uint8_t>& rgb, int width, int height);
// The same onto an open stream; `path` names it in the message.
void WritePng(std::FILE* f, const std::string& path, const std::vector<std::uint8_t>& rgb, int width, int height);
void WriteShot(const std::string& path, const platform::Vga& vga);
// 64000 bytes of video memory, then the 768 DAC bytes.
void WriteDump(const std::string& path, const platform::Vga& vga);

}  // namespace host
