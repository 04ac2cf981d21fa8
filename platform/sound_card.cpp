/*
 * Joins an FM chip and a DSP to the machine's ports, clock and mixer. In and Out turn a port into
 * a call on one of the chips and pass the current time where the chip needs it. The card keeps a
 * reference to the machine, so the machine must outlive it.
 */
#include "platform/sound_card.h"

namespace platform {

// The mask keeps the DMA channel within 0 to 3. The DSP only raises its interrupt request; the
// machine serves it later.
SoundCard::SoundCard(Machine& m, const SoundCardConfig& config)
    : fm(m.clock.Nanos() + config.fm_timer_delay_ns, config.fm_rests),
      dsp(m.dma.channels[static_cast<std::size_t>(config.dma & 3)], [&m, line = config.irq] { m.pic.Raise(line); }),
      m_(m),
      config_(config) {
  const std::uint16_t base = config.port;
  m.ports.Attach({base, static_cast<std::uint16_t>(base + 0x0F), [this](std::uint16_t p) { return In(p); },
                  [this](std::uint16_t p, std::uint8_t v) { Out(p, v); }});
  m.ports.Attach({0x388, 0x389, [this](std::uint16_t p) { return In(p); },
                  [this](std::uint16_t p, std::uint8_t v) { Out(p, v); }});
  m.AddTimedDevice(this);
  m.audio.AddSource(&fm);
  m.audio.AddSource(&dsp);
}

// Undoes the constructor's steps in reverse, since the port callbacks hold this object's address.
SoundCard::~SoundCard() {
  m_.audio.RemoveSource(&dsp);
  m_.audio.RemoveSource(&fm);
  m_.RemoveTimedDevice(this);
  m_.ports.DetachRange(0x388, 0x389);
  m_.ports.DetachRange(config_.port, static_cast<std::uint16_t>(config_.port + 0x0F));
}

std::uint8_t SoundCard::In(std::uint16_t port) {
  const std::uint64_t now = m_.clock.Nanos();
  if (port == 0x388) return fm.ReadStatus(now);
  if (port == 0x389) return 0xFF;
  // With the base at 220h, a read of 22Ah gives 0Ah, the DSP's data.
  switch (port - config_.port) {
    case 0x08:
      return fm.ReadStatus(now);
    case 0x0A:
      return dsp.ReadData(now);
    case 0x0C:
      return dsp.ReadWriteStatus();
    case 0x0E:
      return dsp.ReadDataAvailable(now);
    default:
      return 0xFF;
  }
}

void SoundCard::Out(std::uint16_t port, std::uint8_t value) {
  const std::uint64_t now = m_.clock.Nanos();
  if (port == 0x388) return fm.WriteAddress(value);
  if (port == 0x389) return fm.WriteData(value, now);
  switch (port - config_.port) {
    case 0x06:
      return dsp.WriteReset(value, now);
    case 0x08:
      return fm.WriteAddress(value);
    case 0x09:
      return fm.WriteData(value, now);
    case 0x0C:
      return dsp.WriteCommand(value, now);
    default:
      return;
  }
}

}  // namespace platform
