#include "sound/card_io.h"

#include "platform/ports.h"
#include "sound/sound_state.h"

namespace sound {
namespace {
constexpr int kDspTries = 0x400;
// Reads of the reset port while the pulse is held: an ISA read takes most of
// a microsecond on any PC, however fast its processor.
constexpr int kResetHoldReads = 8;
// Status reads after an FM address and after its data, as the chip needs.
constexpr int kAddressSettle = 6;
constexpr int kDataSettle = 35;
}  // namespace

void PulseDspReset(std::uint16_t base) {
  const auto port = static_cast<std::uint16_t>(base + 0x06);
  platform::OutPort(port, 1);
  for (int i = 0; i < kResetHoldReads; ++i) platform::InPort(port);
  platform::OutPort(port, 0);
}

void DspWrite(std::uint8_t value) {
  for (int i = 0; i < kDspTries; ++i) {
    if (!(platform::InPort(static_cast<std::uint16_t>(SbBase + 0x0C)) & 0x80)) break;
  }
  platform::OutPort(static_cast<std::uint16_t>(SbBase + 0x0C), value);
}

std::optional<std::uint8_t> DspRead() {
  for (int i = 0; i < kDspTries; ++i) {
    if (platform::InPort(static_cast<std::uint16_t>(SbBase + 0x0E)) & 0x80) {
      return platform::InPort(static_cast<std::uint16_t>(SbBase + 0x0A));
    }
  }
  return std::nullopt;
}

std::uint8_t FmStatus() { return platform::InPort(static_cast<std::uint16_t>(SbBase + 0x08)); }

void FmWriteRegister(std::uint8_t reg, std::uint8_t value) {
  platform::OutPort(static_cast<std::uint16_t>(SbBase + 0x08), reg);
  for (int i = 0; i < kAddressSettle; ++i) FmStatus();
  platform::OutPort(static_cast<std::uint16_t>(SbBase + 0x09), value);
  for (int i = 0; i < kDataSettle; ++i) FmStatus();
}

}  // namespace sound
