// The host of the PC in a window: keeps the emulated clock on the wall clock,
// shows frames at 70 Hz, plays the audio output, and turns host input into
// keystrokes, Ctrl-Break and mouse events. The mouse is the program's from a
// click into the window until Ctrl+F10 or the loss of the focus; F12 saves the
// screen.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "host/mickeys.h"
#include "host/pacer.h"
#include "host/script.h"
#include "host/sdl/audio.h"
#include "host/sdl/host.h"
#include "host/sdl/video.h"
#include "platform/machine.h"

namespace host {

class SdlHost final : public platform::Host {
 public:
  SdlHost(platform::Machine& m, SdlVideo& video, SdlAudio& audio, std::optional<ScriptRunner> script);
  // Lines the emulated clock up with the wall clock; call as the program starts.
  void Start(const platform::Machine& m);
  void OnIdle(platform::Machine& m, bool pure) override;
  void OnTime(platform::Machine& m) override;
  void OnAttach(platform::Machine& m) override {
    if (script_) script_->Start(m);
  }
  void OnDeadline(platform::Machine& m) override {
    if (script_ && !closing_) script_->OnTime(m);
  }

 private:
  // Audio, events, frames and the pace of the clock; called every kCheckNs.
  void Service(platform::Machine& m);
  void Pump(platform::Machine& m);
  void Handle(platform::Machine& m, const SDL_Event& e);
  void SleepUntil(platform::Machine& m, std::uint64_t wall_ns);
  void WaitForEvent(platform::Machine& m, std::uint64_t wall_ns);
  void SetFocus(bool focused);
  void SetGrab(bool grabbed);
  void Screenshot(const platform::Vga& vga);
  // The title: the program's name, what the window's keys do now, or for a
  // while where a screenshot went.
  void UpdateTitle();
  [[noreturn]] void Close();

  SdlVideo& video_;
  SdlAudio& audio_;
  std::optional<ScriptRunner> script_;
  Pacer pacer_;
  MickeyCounter mickeys_;
  std::uint64_t next_check_ = 0;
  bool busy_ = false;
  bool closing_ = false;
  bool focused_ = false;
  bool mouse_ = false;  // a mouse driver is installed
  bool grabbed_ = false;
  int swallowed_button_ = -1;  // the release of the click that took the mouse
  std::string note_;           // shown in the title until note_until_ (wall clock)
  std::uint64_t note_until_ = 0;
  std::string title_;
};

// Runs `program` on `m` in a window; returns its exit code. Throws
// std::runtime_error when there is no window to be had.
int RunInWindow(platform::Machine& m, std::optional<ScriptRunner> script, const WindowOptions& settings,
                void (*program)());

// Nanoseconds on the host's steady clock.
std::uint64_t WallNanos();

}  // namespace host
