// How the sound card in the PC is set up (host options).
#pragma once

#include <cstdint>

namespace platform {

struct SoundCardConfig {
  bool present = true;
  std::uint16_t port = 0x220;
  int irq = 7;
  int dma = 1;
  // The FM chip's timers raise no flag before this long after power-on.
  std::uint64_t fm_timer_delay_ns = 0;
  // A silent FM chip is not clocked (its output is the same either way).
  bool fm_rests = true;
};

}  // namespace platform
