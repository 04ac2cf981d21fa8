#include "platform/machine.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "platform/power_on.h"
#include "platform/sound_card.h"

namespace platform {
namespace {
Machine* g_current = nullptr;

// The console module's own Ctrl-Break handler: the break ends the program at
// the next console call.
void CrtBreakHandler() { Machine::Current().rtl.crt_break = true; }
}  // namespace

Machine::Machine(MachineConfig cfg, std::unique_ptr<FileSystem> filesystem)
    : heap(cfg.heap_bytes), config(std::move(cfg)), fs(std::move(filesystem)) {
  previous_ = g_current;
  g_current = this;
  // Switched on: the program's modules start from their first state.
  PowerOnModules();
  clock.Set(config.start_ns);
  mouse.installed = config.mouse_installed;
  ints.vectors[kVecCtrlBreak] = CrtBreakHandler;
  bios.Start(*this);
  AttachDevices();
  audio.StartAt(config.start_ns);
  audio.AddSource(&speaker_sound);
  speaker.Note();
  if (config.sound_card.present) sound_card = std::make_unique<SoundCard>(*this, config.sound_card);
}

Machine::~Machine() {
  sound_card.reset();  // it leaves the bus, the device list and the mixer first
  g_current = previous_;
}

Machine& Machine::Current() {
  if (!g_current) {
    std::fputs("no machine\n", stderr);
    std::abort();
  }
  return *g_current;
}
bool Machine::HasCurrent() { return g_current != nullptr; }

// The devices on the board take their ports and events; the sound card does
// so when it is made.
void Machine::AttachDevices() {
  vga.AttachTo(*this);
  pit.AttachTo(*this);
  speaker.AttachTo(*this);
  pic.AttachTo(*this);
}

std::uint64_t Machine::NextEventNs() const {
  std::uint64_t t = UINT64_MAX;
  for (const TimedDevice* d : timed_) t = std::min(t, d->NextEventNs());
  return t;
}

void Machine::ServeLine(int line) {
  const std::uint8_t vector = InterruptController::VectorOf(line);
  // A line nobody hooked: the BIOS's own handler only ends the interrupt.
  if (!ints.vectors[vector]) return pic.EndOfInterrupt(line);
  serving_++;
  try {
    CallInterrupt(vector);
  } catch (...) {
    serving_--;
    throw;
  }
  serving_--;
}

void Machine::ServeInterrupts() {
  if (serving_ > 0 || !ints.enabled) return;
  while (pic.Pending()) {
    const int line = pic.Take();
    if (line < 0) break;
    ServeLine(line);
  }
}

void Machine::RaiseIrq(int line) {
  pic.Raise(line);
  ServeInterrupts();
}

void Machine::SetHost(Host* host) {
  host_ = host;
  deadline_ns_ = UINT64_MAX;
  if (host_) host_->OnAttach(*this);
}

void Machine::AdvanceTo(std::uint64_t target) {
  while (true) {
    const std::uint64_t next = NextEventNs();
    if (deadline_ns_ <= target && deadline_ns_ < next) {
      if (deadline_ns_ > clock.Nanos()) clock.Set(deadline_ns_);
      deadline_ns_ = UINT64_MAX;
      if (host_) host_->OnDeadline(*this);
      continue;
    }
    if (next > target) break;
    if (next > clock.Nanos()) clock.Set(next);
    for (TimedDevice* d : timed_) d->RunUntil(clock.Nanos());
    ServeInterrupts();
  }
  if (target > clock.Nanos()) clock.Set(target);
  // Sound is mixed as the clock goes, so that no source piles up changes.
  if (clock.Nanos() >= next_audio_ns_) {
    audio.RenderUntil(clock.Nanos());
    next_audio_ns_ = clock.Nanos() + 5000000u;
  }
  if (config.max_time_ns && clock.Nanos() > config.max_time_ns) throw TimeLimitReached{};
  if (host_ && serving_ == 0) host_->OnTime(*this);
}

void Machine::Advance(std::uint64_t ns) {
  NoteWork();
  AdvanceTo(clock.Nanos() + ns);
}

void Machine::RemoveTimedDevice(TimedDevice* d) {
  timed_.erase(std::remove(timed_.begin(), timed_.end(), d), timed_.end());
}

void Machine::Poll(std::uint64_t cost_ns, bool input_waiting) {
  AdvanceTo(clock.Nanos() + cost_ns);
  if (input_waiting || serving_ > 0) return;
  const bool pure = pure_wait_;
  pure_wait_ = true;
  if (host_) host_->OnIdle(*this, pure);
}

void Machine::TypeKey(Keystroke k) { keys.Push(k); }

void Machine::CtrlBreak() {
  // The BIOS keyboard handler: the type-ahead buffer emptied, interrupt 1Bh,
  // then a 0000h keystroke stored.
  keys.Clear();
  serving_++;
  CallInterrupt(kVecCtrlBreak);
  serving_--;
  keys.Push({0, 0});
}

}  // namespace platform
