// The VGA: video memory at A000h, the DAC, and the video BIOS (interrupt 10h).
#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace platform {

class Machine;

inline constexpr int kScreenWidth = 320;
inline constexpr int kScreenHeight = 200;
inline constexpr std::size_t kVideoSegmentSize = 65536;
inline constexpr std::size_t kDacBytes = 768;

inline constexpr std::uint8_t kModeText = 0x03;
inline constexpr std::uint8_t kModeVga256 = 0x13;

using DacTable = std::array<std::uint8_t, kDacBytes>;

class Vga {
 public:
  Vga();
  std::array<std::uint8_t, kVideoSegmentSize> memory{};
  DacTable dac{};  // 6-bit components
  std::uint8_t mode = kModeText;
  bool default_palette_loading = true;
  // Bumped on every DAC change, so a host converts the palette only then.
  std::uint64_t dac_version = 0;

  // DAC ports 3C7h (read index), 3C8h (write index), 3C9h (data).
  void AttachTo(Machine& m);
  std::uint8_t PortIn(std::uint16_t port);
  void PortOut(std::uint16_t port, std::uint8_t value);

  void SetMode(std::uint8_t new_mode);

 private:
  std::uint16_t write_pos_ = 0;  // index * 3 + component
  std::uint16_t read_pos_ = 0;
};

// The default 256-colour palette loaded by a mode 13h set.
DacTable DefaultVgaPalette();

// Video memory, 65536 bytes, one byte per pixel, 320 per row. Taking it
// counts as work of the program (it draws), not as part of a plain wait.
std::uint8_t* VideoMemory();

namespace video_bios {
// INT 10h AH=00h.
void SetMode(std::uint8_t mode);
// INT 10h AH=0Fh: the current mode.
std::uint8_t GetMode();
// INT 10h AX=1A00h: returns AL (1Ah when the function is supported, i.e. a VGA).
std::uint8_t DisplayCombination();
// INT 10h AH=12h BL=31h: AL=0 enables default palette loading on mode set, AL=1 disables.
void DefaultPaletteLoading(std::uint8_t al);
// INT 10h AX=1012h: set a block of DAC registers from ES:DX.
void SetDacBlock(std::uint16_t first, std::uint16_t count, const std::uint8_t* rgb);
// INT 10h AX=1017h: read a block of DAC registers into ES:DX.
void GetDacBlock(std::uint16_t first, std::uint16_t count, std::uint8_t* rgb);
}  // namespace video_bios

}  // namespace platform
