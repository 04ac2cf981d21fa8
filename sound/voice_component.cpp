/*
 * Drives the card's DSP by function number and plays parsed voice blocks in the background. Output
 * turns the data into a plan and starts the first transfer; from then on each card interrupt
 * starts the next one through StartNext, until the plan ends and the caller's status word goes to
 * 0. The program and the interrupt handler share the state in g. Port and line have to be set
 * before Init, and Init has to succeed before sound or speaker calls are accepted.
 */
#include "sound/voice_component.h"

#include <algorithm>
#include <optional>

#include "platform/dma.h"
#include "platform/interrupts.h"
#include "platform/machine.h"
#include "platform/ports.h"
#include "platform/power_on.h"
#include "sound/card_io.h"
#include "sound/voc_file.h"

namespace sound {
namespace {

constexpr int kDmaChannel = 1;
// The most one command can carry, as its 16-bit length field holds the count less one.
constexpr std::uint32_t kMaxTransfer = 65536;

struct Playback {
  VoicePlan plan;
  // Borrowed, not copied: the caller must keep the bytes in place until the status word is 0.
  std::span<const std::uint8_t> data;
  std::size_t step = 0;
  std::uint32_t done_in_step = 0;  // samples of the current step already sent
  std::optional<std::size_t> loop_start;
  std::uint16_t loop_left = 0;
};

struct Component {
  bool loaded = false;
  std::uint16_t port = 0x220;
  std::uint16_t line = 7;
  bool initialised = false;
  std::uint16_t* status = nullptr;
  platform::InterruptHandler saved_vector = nullptr;
  // Lets Terminate mask the line again only if it was masked before Init.
  bool line_was_masked = false;
  std::optional<Playback> playing;
};
Component g;

const platform::PowerOnReset kPowerOn(3, "sound/voice_component", [] { g = Component{}; });

std::uint16_t Port(int offset) { return static_cast<std::uint16_t>(g.port + offset); }

void Write(std::uint8_t v) {
  // Bit 7 set means the DSP is still busy. The wait is limited to 1024 reads, so an absent card
  // cannot hang the program; the byte is then written anyway.
  for (int i = 0; i < 0x400; ++i) {
    if (!(platform::InPort(Port(0x0C)) & 0x80)) break;
  }
  platform::OutPort(Port(0x0C), v);
}

void SetStatus(std::uint16_t v) {
  if (g.status) *g.status = v;
}

// Sent before every transfer: a reset of the card by anyone else (a card
// check, a tune's end) has lost the last one.
void SendTimeConstant(std::uint8_t tc) {
  Write(0x40);
  Write(tc);
}

// Takes n from 1 to 65536 and sends n - 1, low byte first: 1000 goes out as E7h 03h.
void SendLength(std::uint8_t command, std::uint32_t n) {
  Write(command);
  Write(static_cast<std::uint8_t>((n - 1) & 0xFF));
  Write(static_cast<std::uint8_t>((n - 1) >> 8));
}

// Starts the next transfer of the playing file; false at its end.
bool StartNext(Playback& p) {
  while (p.step < p.plan.steps.size()) {
    const VoiceStep& s = p.plan.steps[p.step];
    switch (s.kind) {
      case VoiceStep::Kind::kSamples: {
        // A long step is split: 100000 samples go as 65536 and then 34464, with done_in_step
        // keeping the place between interrupts.
        const std::uint32_t n = std::min(kMaxTransfer, s.length - p.done_in_step);
        SendTimeConstant(s.time_constant);
        // The DMA channel has to be ready before the command below, since that makes the card
        // start asking for bytes.
        platform::ProgramDmaChannel(kDmaChannel, p.data.subspan(s.offset + p.done_in_step, n));
        SendLength(0x14, n);
        p.done_in_step += n;
        if (p.done_in_step == s.length) {
          p.done_in_step = 0;
          ++p.step;
        }
        return true;
      }
      case VoiceStep::Kind::kSilence: {
        const std::uint32_t n = std::min(kMaxTransfer, s.length - p.done_in_step);
        SendTimeConstant(s.time_constant);
        SendLength(0x80, n);
        p.done_in_step += n;
        if (p.done_in_step == s.length) {
          p.done_in_step = 0;
          ++p.step;
        }
        return true;
      }
      case VoiceStep::Kind::kRepeatStart:
        p.loop_start = p.step + 1;
        p.loop_left = s.count;
        ++p.step;
        break;
      case VoiceStep::Kind::kRepeatEnd:
        // A count of 2 gives three passes: the end jumps back with 2 and with 1 left, then goes on
        // at 0. FFFFh is never counted down, so such a loop runs until Stop.
        if (p.loop_start && p.loop_left > 0) {
          if (p.loop_left != kEndlessRepeat) --p.loop_left;
          p.step = *p.loop_start;
        } else {
          p.loop_start.reset();
          ++p.step;
        }
        break;
    }
  }
  return false;
}

// The card's interrupt: acknowledge, then the next transfer or the end.
void VoiceInterrupt() {
  // Reading this port acknowledges the card's interrupt; the write at the end tells the interrupt
  // controller. Both happen even when nothing is playing, or later interrupts would be held back.
  platform::InPort(Port(0x0E));
  if (g.playing && !StartNext(*g.playing)) {
    g.playing.reset();
    SetStatus(0);
  }
  platform::OutPort(0x20, 0x20);
}

void Stop() {
  if (!g.playing) return;
  // Pauses the card's transfer before its DMA channel is masked and the playback dropped.
  Write(0xD0);
  platform::MaskDmaChannel(kDmaChannel);
  g.playing.reset();
  SetStatus(0);
}

std::uint16_t Init() {
  if (g.line > 7) return kVoiceBadLine;
  PulseDspReset(g.port);
  bool answered = false;
  for (int i = 0; i < 0x400 && !answered; ++i) {
    if (platform::InPort(Port(0x0E)) & 0x80) answered = platform::InPort(Port(0x0A)) == 0xAA;
  }
  if (!answered) return kVoiceNoCard;
  // A repeated Init resets the card but does not hook again; otherwise VoiceInterrupt would be
  // saved as the earlier vector.
  if (!g.initialised) {
    const auto vector = static_cast<std::uint8_t>(0x08 + g.line);
    g.saved_vector = platform::GetIntVec(vector);
    platform::SetIntVec(vector, VoiceInterrupt);
    const std::uint8_t mask = platform::InPort(0x21);
    g.line_was_masked = mask & (1u << g.line);
    // The line is opened only after the handler is in place.
    platform::OutPort(0x21, static_cast<std::uint8_t>(mask & ~(1u << g.line)));
  }
  g.initialised = true;
  return kVoiceOk;
}

// Undoes Init, and relies on port and line still being the ones Init used.
void Terminate() {
  if (!g.initialised) return;
  Stop();
  Write(0xD3);
  const std::uint8_t mask = platform::InPort(0x21);
  if (g.line_was_masked) platform::OutPort(0x21, static_cast<std::uint8_t>(mask | (1u << g.line)));
  platform::SetIntVec(static_cast<std::uint8_t>(0x08 + g.line), g.saved_vector);
  g.initialised = false;
}

std::uint16_t Output(std::span<const std::uint8_t> data) {
  if (!g.initialised) return kVoiceNotReady;
  if (g.playing) return kVoiceBusy;
  Playback p;
  p.plan = ParseVoiceBlocks(data);
  if (!p.plan.ok()) return kVoiceBadData;
  p.data = data;
  // Set before the first transfer, so that an early end cannot be overwritten with "playing".
  SetStatus(0xFFFF);
  g.playing = std::move(p);
  const bool enabled = platform::InterruptsEnabled();
  // Keeps the card's interrupt from entering StartNext on the same playback while the first
  // transfer is being set up. Interrupts come back only if they were on before.
  platform::DisableInterrupts();
  if (!StartNext(*g.playing)) {
    g.playing.reset();
    SetStatus(0);
  }
  if (enabled) platform::EnableInterrupts();
  return kVoiceOk;
}

}  // namespace

void LoadVoiceComponent() {
  // Loading again while loaded keeps the port, the line and any playback.
  if (!g.loaded) g = Component{};
  g.loaded = true;
}

void UnloadVoiceComponent() {
  // Terminate writes to ports, so it runs only while a machine exists to receive them.
  if (g.loaded && g.initialised && platform::Machine::HasCurrent()) Terminate();
  g = Component{};
}

bool VoiceComponentLoaded() { return g.loaded; }

// Drops the state without touching the card or the interrupt vector, unlike UnloadVoiceComponent.
void ForgetVoiceComponent() { g = Component{}; }

std::uint16_t CallVoiceComponent(std::uint16_t function, const VoiceArgs& args) {
  if (!g.loaded) return kVoiceNotLoaded;
  switch (function) {
    case kVoiceVersion:
      return kVoiceComponentVersion;
    case kVoiceSetPort:
      g.port = args.value;
      return kVoiceOk;
    case kVoiceSetIrq:
      g.line = args.value;
      return kVoiceOk;
    case kVoiceInit:
      return Init();
    case kVoiceSetSpeaker:
      if (!g.initialised) return kVoiceNotReady;
      Write(args.value ? 0xD1 : 0xD3);
      return kVoiceOk;
    case kVoiceStatusWord:
      g.status = args.status;
      return kVoiceOk;
    case kVoiceOutput:
      return Output(args.data);
    case kVoiceStop:
      Stop();
      return kVoiceOk;
    case kVoiceTerminate:
      Terminate();
      return kVoiceOk;
    default:
      return kVoiceUnknownFunction;
  }
}

}  // namespace sound
