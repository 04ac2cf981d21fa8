// The DMA controller's channels as a card sees them: where the next transfer
// reads from and how many bytes it may take.
#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace platform {

struct DmaChannel {
  const std::uint8_t* address = nullptr;
  std::uint32_t count = 0;  // bytes left
  bool masked = true;
};

struct DmaController {
  std::array<DmaChannel, 4> channels;
};

// Programs a channel for one single-cycle transfer out of `block` (at most
// 65536 bytes) and unmasks it, as the mask, mode, flip-flop, address, page and
// count writes to the controller do; costs their port time.
void ProgramDmaChannel(int channel, std::span<const std::uint8_t> block);
// Masks a channel.
void MaskDmaChannel(int channel);

}  // namespace platform
