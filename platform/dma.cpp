/*
 * Sets up and masks the current machine's DMA channels, charging the emulated clock for the port
 * writes before the channel changes.
 */
#include "platform/dma.h"

#include <algorithm>

#include "platform/machine.h"

namespace platform {

void ProgramDmaChannel(int channel, std::span<const std::uint8_t> block) {
  Machine& m = Machine::Current();
  // Mask, clear flip-flop, mode, address low/high, page, count low/high, unmask.
  m.Advance(9 * kPortIoNs);
  // Only the low two bits choose the channel, so 5 means channel 1.
  DmaChannel& c = m.dma.channels[static_cast<std::size_t>(channel & 3)];
  c.address = block.data();
  c.count = static_cast<std::uint32_t>(std::min<std::size_t>(block.size(), 65536));
  c.masked = false;
}

void MaskDmaChannel(int channel) {
  Machine& m = Machine::Current();
  m.Advance(kPortIoNs);
  m.dma.channels[static_cast<std::size_t>(channel & 3)].masked = true;
}

}  // namespace platform
