#include "sound/card_check.h"

#include <array>

#include "platform/interrupts.h"
#include "platform/ports.h"
#include "platform/power_on.h"
#include "platform/wait.h"
#include "sound/card_io.h"
#include "sound/sound_state.h"

namespace sound {
namespace {

std::uint16_t Port(int offset) { return static_cast<std::uint16_t>(SbBase + offset); }

// Waits at least `clocks` timer input clocks (1.193182 MHz on any PC),
// counted on timer channel 0, which is left at divisor 65535. In its mode 3
// the count goes down by two per clock.
void WaitTimerClocks(std::uint32_t clocks) {
  platform::OutPort(0x43, 0x36);
  platform::OutPort(0x40, 0xFF);
  platform::OutPort(0x40, 0xFF);
  auto read = [] {
    platform::OutPort(0x43, 0x00);
    const std::uint8_t lo = platform::InPort(0x40);
    const std::uint8_t hi = platform::InPort(0x40);
    return static_cast<std::uint32_t>(lo | (hi << 8));
  };
  const std::uint32_t start = read();
  // Each pass reads the timer's ports; a timer that stands still gives up.
  for (int pass = 0; pass < 10000; ++pass) {
    const std::uint32_t now = read();
    const std::uint32_t passed = now <= start ? start - now : start + 65535u - now;
    if (passed >= 2 * clocks) break;
  }
}

// The timer test: timer 1 started with count FFh must flag (C0h) within
// 80 microseconds and not before.
bool FmTimerAnswers() {
  FmWriteRegister(0x04, 0x60);
  FmWriteRegister(0x04, 0x80);
  const std::uint8_t before = FmStatus();
  FmWriteRegister(0x02, 0xFF);
  FmWriteRegister(0x04, 0x21);
  WaitTimerClocks(120);  // about 100 microseconds
  const std::uint8_t after = FmStatus();
  FmWriteRegister(0x04, 0x60);
  FmWriteRegister(0x04, 0x80);
  return (before & 0xE0) == 0 && (after & 0xE0) == 0xC0;
}

constexpr std::array<int, 4> kProbeLines = {2, 3, 5, 7};
int g_fired_line = 0;

const platform::PowerOnValues kPowerOn(3, "sound/card_check", g_fired_line);

template <int Line>
void ProbeHandler() {
  g_fired_line = Line;
  platform::InPort(Port(0x0E));  // acknowledge the DSP
  platform::OutPort(0x20, 0x20);
}

constexpr std::array<platform::InterruptHandler, 4> kProbeHandlers = {ProbeHandler<2>, ProbeHandler<3>, ProbeHandler<5>,
                                                                      ProbeHandler<7>};

}  // namespace

std::uint16_t ResetDsp() {
  PulseDspReset(SbBase);
  // Only a byte the DSP says it has is its answer.
  for (int i = 0; i < 32; ++i) {
    const std::optional<std::uint8_t> b = DspRead();
    if (!b) return 1;
    if (*b == 0xAA) return 0;
  }
  return 1;
}

std::uint16_t CheckCard() {
  std::uint16_t flags = 0;
  platform::OutPort(Port(0x06), 0xC6);
  const bool first = platform::InPort(Port(0x0A)) == 0xC6;
  platform::OutPort(Port(0x06), 0x39);
  const bool second = platform::InPort(Port(0x0A)) == 0x39;
  if (first && second) {
    flags |= kCardCms;
  } else if (ResetDsp() == 0) {
    DspWrite(0xE0);
    DspWrite(0xC6);
    if (DspRead() == std::optional<std::uint8_t>(0x39)) flags |= kCardDsp;
  }
  if (FmTimerAnswers()) flags |= kCardFm;
  return flags;
}

std::uint16_t ScanPorts() {
  for (std::uint16_t port = 0x220; port <= 0x260; port += 0x10) {
    SbBase = port;
    if (const std::uint16_t flags = CheckCard()) return flags;
  }
  SbBase = 0x210;
  return CheckCard();
}

std::uint16_t ScanIrq() {
  std::array<platform::InterruptHandler, 4> saved{};
  const std::uint8_t saved_mask = platform::InPort(0x21);
  std::uint8_t mask = saved_mask;
  const bool enabled = platform::InterruptsEnabled();
  platform::DisableInterrupts();
  for (std::size_t i = 0; i < kProbeLines.size(); ++i) {
    const auto vector = static_cast<std::uint8_t>(0x08 + kProbeLines[i]);
    saved[i] = platform::GetIntVec(vector);
    platform::SetIntVec(vector, kProbeHandlers[i]);
    mask = static_cast<std::uint8_t>(mask & ~(1u << kProbeLines[i]));
  }
  g_fired_line = 0;
  platform::OutPort(0x21, mask);
  platform::EnableInterrupts();
  DspWrite(0xF2);
  for (std::uint32_t i = 0; i < 65536 && g_fired_line == 0; ++i) platform::SpinPass();
  platform::DisableInterrupts();
  platform::OutPort(0x21, saved_mask);
  for (std::size_t i = 0; i < kProbeLines.size(); ++i) {
    platform::SetIntVec(static_cast<std::uint8_t>(0x08 + kProbeLines[i]), saved[i]);
  }
  if (enabled) platform::EnableInterrupts();
  SbIrq = static_cast<std::uint16_t>(g_fired_line);
  return SbIrq;
}

}  // namespace sound
