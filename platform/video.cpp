/*
 * Holds the display's mode, memory and colour table, and lets a program reach them through ports
 * 3C7h to 3C9h or through BIOS-style calls. Both routes change the same table, and each change to
 * it raises dac_version. The BIOS-style calls act on the current Machine and advance it by the
 * cost of the call before doing their work.
 */
#include "platform/video.h"

#include <algorithm>
#include <cstring>

#include "platform/machine.h"

namespace platform {

Vga::Vga() : dac(DefaultVgaPalette()) {}

void Vga::AttachTo(Machine& m) {
  m.ports.Attach({0x3C7, 0x3C9, [this](std::uint16_t p) { return PortIn(p); },
                  [this](std::uint16_t p, std::uint8_t v) { PortOut(p, v); }});
}

std::uint8_t Vga::PortIn(std::uint16_t port) {
  if (port != 0x3C9) return 0;
  // Each read moves on by one byte, so three reads give one colour's red, green and blue; after
  // the last byte the position wraps to the first.
  const std::uint8_t v = dac[read_pos_];
  read_pos_ = static_cast<std::uint16_t>((read_pos_ + 1) % kDacBytes);
  return v;
}

void Vga::PortOut(std::uint16_t port, std::uint8_t value) {
  switch (port) {
    case 0x3C7:
      // Colours take three bytes each, so colour 16 starts at byte 48. Reading and writing keep
      // separate positions.
      read_pos_ = static_cast<std::uint16_t>(value * 3);
      break;
    case 0x3C8:
      write_pos_ = static_cast<std::uint16_t>(value * 3);
      break;
    case 0x3C9:
      // Only the low six bits are kept: FFh is stored as 63.
      dac[write_pos_] = value & 0x3F;
      write_pos_ = static_cast<std::uint16_t>((write_pos_ + 1) % kDacBytes);
      dac_version++;
      break;
    default:
      break;
  }
}

void Vga::SetMode(std::uint8_t new_mode) {
  // Bit 7 is a request to keep video memory, not part of the mode: 93h sets mode 13h without
  // clearing.
  mode = new_mode & 0x7F;
  if (!(new_mode & 0x80)) memory.fill(0);
  if (default_palette_loading) {
    dac = DefaultVgaPalette();
    dac_version++;
  }
}

DacTable DefaultVgaPalette() {
  DacTable p{};
  auto set = [&](int i, int r, int g, int b) {
    p[i * 3] = static_cast<std::uint8_t>(r);
    p[i * 3 + 1] = static_cast<std::uint8_t>(g);
    p[i * 3 + 2] = static_cast<std::uint8_t>(b);
  };
  // 16 colours of the text attributes.
  static constexpr int kSixteen[16][3] = {
      {0, 0, 0},    {0, 0, 42},   {0, 42, 0},   {0, 42, 42},  {42, 0, 0},   {42, 0, 42},  {42, 21, 0},  {42, 42, 42},
      {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63}, {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63}};
  for (int i = 0; i < 16; ++i) set(i, kSixteen[i][0], kSixteen[i][1], kSixteen[i][2]);
  // 16 greys.
  for (int i = 0; i < 16; ++i) {
    // Adding 7 before dividing by 15 rounds to the nearest level: for i = 3, 196 / 15 gives 13,
    // where 189 / 15 would give 12.
    const int g = (i * 63 + 7) / 15;
    set(16 + i, g, g, g);
  }
  // 216 colours of a 6 x 6 x 6 cube, then 24 dark greys.
  for (int i = 0; i < 216; ++i) set(32 + i, (i / 36) * 63 / 5, ((i / 6) % 6) * 63 / 5, (i % 6) * 63 / 5);
  // Eight greys, from 0 to 14 in steps of 2, fill the last entries, 248 to 255.
  for (int i = 0; i < 8; ++i) set(248 + i, i * 2, i * 2, i * 2);
  return p;
}

std::uint8_t* VideoMemory() {
  Machine& m = Machine::Current();
  m.NoteWork();
  return m.vga.memory.data();
}

namespace video_bios {

void SetMode(std::uint8_t mode) {
  Machine& m = Machine::Current();
  m.Advance(kBiosCallNs);
  m.vga.SetMode(mode);
}

std::uint8_t GetMode() {
  Machine& m = Machine::Current();
  m.Advance(kBiosCallNs);
  return m.vga.mode;
}

std::uint8_t DisplayCombination() {
  Machine::Current().Advance(kBiosCallNs);
  return 0x1A;
}

void DefaultPaletteLoading(std::uint8_t al) {
  Machine& m = Machine::Current();
  m.Advance(kBiosCallNs);
  // Zero turns loading on and any other value turns it off. The table itself is untouched until
  // the next SetMode.
  m.vga.default_palette_loading = (al == 0);
}

void SetDacBlock(std::uint16_t first, std::uint16_t count, const std::uint8_t* rgb) {
  Machine& m = Machine::Current();
  // The cost grows with the block, a quarter of a port access per byte: 256 colours are 768 bytes,
  // charged as 192 accesses.
  m.Advance(kBiosCallNs + std::uint64_t{count} * 3 * kPortIoNs / 4);
  for (std::size_t i = 0; i < std::size_t{count} * 3; ++i) {
    // `rgb` must hold three bytes per colour. A block running past the table's end continues at
    // its start.
    m.vga.dac[(first * 3u + i) % kDacBytes] = rgb[i] & 0x3F;
  }
  m.vga.dac_version++;
}

void GetDacBlock(std::uint16_t first, std::uint16_t count, std::uint8_t* rgb) {
  Machine& m = Machine::Current();
  m.Advance(kBiosCallNs + std::uint64_t{count} * 3 * kPortIoNs / 4);
  for (std::size_t i = 0; i < std::size_t{count} * 3; ++i) rgb[i] = m.vga.dac[(first * 3u + i) % kDacBytes];
}

}  // namespace video_bios
}  // namespace platform
