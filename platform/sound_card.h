// The sound card on the bus: the DSP at base+6/0Ah/0Ch/0Eh, the FM chip at
// base+8/9 and at 388h/389h, and its interrupt line through the controller.
#pragma once

#include <cstdint>

#include "platform/dsp.h"
#include "platform/fm_chip.h"
#include "platform/machine.h"
#include "platform/sound_card_config.h"

namespace platform {

class SoundCard final : public TimedDevice {
 public:
  SoundCard(Machine& m, const SoundCardConfig& config);
  ~SoundCard() override;
  SoundCard(const SoundCard&) = delete;
  SoundCard& operator=(const SoundCard&) = delete;

  std::uint64_t NextEventNs() const override { return dsp.NextEventNs(); }
  void RunUntil(std::uint64_t now_ns) override { dsp.RunUntil(now_ns); }

  const SoundCardConfig& Config() const { return config_; }

  FmChip fm;
  Dsp dsp;

 private:
  std::uint8_t In(std::uint16_t port);
  void Out(std::uint16_t port, std::uint8_t value);
  Machine& m_;
  SoundCardConfig config_;
};

}  // namespace platform
