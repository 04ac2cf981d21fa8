// The PC as a whole: its devices, its clock, and the host it lives in.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio.h"
#include "platform/bios_data.h"
#include "platform/clock.h"
#include "platform/damaged_files.h"
#include "platform/dma.h"
#include "platform/dos.h"
#include "platform/filesystem.h"
#include "platform/heap.h"
#include "platform/interrupts.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/ports.h"
#include "platform/sound_card_config.h"
#include "platform/speaker_port.h"
#include "platform/speaker_sound.h"
#include "platform/timed_device.h"
#include "platform/timer.h"
#include "platform/video.h"

namespace platform {

class Machine;
class SoundCard;

// What the host does at the program's calls into the platform.
class Host {
 public:
  virtual ~Host() = default;
  // The program polled for input and nothing was waiting. `pure` is true when
  // the program did nothing but poll since the last idle call (no drawing, no
  // port, file or BIOS work, no delay): it is in a plain wait loop, so the
  // host may move the clock to its next event.
  virtual void OnIdle(Machine& m, bool pure) = 0;
  // The clock has moved (called often; keep it cheap).
  virtual void OnTime(Machine&) {}
  // The host has been given the machine (SetHost).
  virtual void OnAttach(Machine&) {}
  // The clock has reached the moment the host asked for with SetDeadline,
  // wherever the program is, in an interrupt handler too.
  virtual void OnDeadline(Machine&) {}
};

struct MachineConfig {
  std::size_t heap_bytes = 420 * 1024;
  bool mouse_installed = true;
  std::map<std::string, std::string> environment;
  std::vector<std::string> args;      // ParamStr(1..)
  std::uint64_t max_time_ns = 0;      // 0: no limit
  std::uint64_t start_ns = 0;         // emulated time of day at power-on (since midnight)
  std::optional<std::uint32_t> seed;  // Randomize uses it instead of the clock
  SoundCardConfig sound_card;
  bool messages = true;  // false: the program's messages on stderr are dropped (fuzzing)
};

// Thrown when the run goes past --max-time.
struct TimeLimitReached {};

class Machine {
 public:
  Machine(MachineConfig config, std::unique_ptr<FileSystem> fs);
  ~Machine();
  Machine(const Machine&) = delete;
  Machine& operator=(const Machine&) = delete;

  // The machine the program runs on.
  static Machine& Current();
  static bool HasCurrent();

  void SetHost(Host* host);
  Host* GetHost() const { return host_; }

  // Moves the clock by the cost of the program's own work (a port, a BIOS
  // call, a delay), serving timer ticks and device events at their times.
  void Advance(std::uint64_t ns);
  // Moves the clock without the program doing anything (a host's wait).
  void AdvanceTo(std::uint64_t target_ns);
  // Time of the next device event (a timer tick, say).
  std::uint64_t NextEventNs() const;
  // The clock stops at `ns` on its way, and the host's OnDeadline runs there,
  // after the events of that moment; UINT64_MAX for none. One at a time.
  void SetDeadline(std::uint64_t ns) { deadline_ns_ = ns; }
  // A keyboard poll (or another wait-loop poll) with its cost; calls the host when idle.
  void Poll(std::uint64_t cost_ns, bool input_waiting);
  // The program did something besides polling (drawing, say): the next poll
  // is not part of a plain wait. Interrupt handlers do not count.
  void NoteWork() {
    if (pure_wait_ && serving_ == 0) pure_wait_ = false;  // only a load on the drawing paths
  }

  // Serves pending interrupt requests when interrupts are enabled.
  void ServeInterrupts();
  void RaiseIrq(int line);

  void AddTimedDevice(TimedDevice* d) { timed_.push_back(d); }
  void RemoveTimedDevice(TimedDevice* d);

  // Host input.
  void TypeKey(Keystroke k);
  // Ctrl-Break as the BIOS takes it: buffer emptied, 1Bh, a 0000h keystroke.
  void CtrlBreak();

  Clock clock;
  Vga vga;
  Pit pit;
  InterruptController pic;
  InterruptTable ints;
  PortBus ports;
  KeyBuffer keys;
  MouseDriver mouse;
  BiosData bios;
  SpeakerPort speaker;
  DmaController dma;
  AudioOutput audio;
  SpeakerSound speaker_sound;
  Heap heap;
  MachineConfig config;
  std::unique_ptr<FileSystem> fs;
  std::unique_ptr<SoundCard> sound_card;  // null: no card in the PC
  DamagedFiles damaged_files;             // data files the program could not use

  // Run-time library state.
  struct Rtl {
    ExitProcedure exit_proc = nullptr;
    int exit_code = 0;
    int error_code = 0;
    int in_out_res = 0;
    std::uint32_t rand_seed = 0;
    HeapErrorFunc heap_error = nullptr;
    bool crt_pending_scan = false;
    std::uint8_t crt_scan = 0;
    bool crt_break = false;
  } rtl;

 private:
  void AttachDevices();
  void ServeLine(int line);
  std::uint64_t next_audio_ns_ = 0;
  std::uint64_t deadline_ns_ = UINT64_MAX;
  Host* host_ = nullptr;
  bool pure_wait_ = false;
  int serving_ = 0;
  std::vector<TimedDevice*> timed_;
  Machine* previous_ = nullptr;
};

// Runs the program's main procedure on the current machine as the run-time
// library does: Halt and run-time errors end it, then the exit procedures run.
// Returns the exit code.
int RunProgram(void (*program_main)());

}  // namespace platform
