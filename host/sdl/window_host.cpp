#include "host/sdl/window_host.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <stdexcept>
#include <string>
#include <thread>

#include "host/busy_flag.h"
#include "host/quiet_stderr.h"
#include "host/screenshot.h"
#include "host/sdl/keys.h"
#include "platform/dos.h"

namespace host {
namespace {

constexpr std::uint64_t kMs = 1'000'000;
// How often (in emulated time) the clock is checked against the wall clock.
constexpr std::uint64_t kCheckNs = kMs;
// How far the emulated clock may run ahead before the host sleeps.
constexpr std::int64_t kSleepSlackNs = static_cast<std::int64_t>(kMs);
// Longest single wait for events, so that the clock moves on in steps.
constexpr std::uint64_t kMaxWaitNs = 250 * kMs;
// How long the title says where a screenshot went.
constexpr std::uint64_t kNoteNs = 5000 * kMs;

// The window's title: the program's name as its title screen gives it (in
// reading order, as window managers take it), and its class.
constexpr const char* kTitle = "תבנית חי";
constexpr const char* kWindowClass = "Anatomy";
constexpr const char* kGrabbedNote = "Ctrl+F10 משחרר את העכבר";
constexpr const char* kSavedNote = "התמונה נשמרה: ";
constexpr const char* kNotSavedNote = "התמונה לא נשמרה: ";

class SdlSession {
 public:
  SdlSession() {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError());
    // With no display SDL may fall back on a driver that shows nothing; only
    // someone who asked for such a driver gets one.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if ((driver == "offscreen" || driver == "dummy" || driver == "evdev") && !SDL_getenv("SDL_VIDEODRIVER")) {
      SDL_Quit();
      throw std::runtime_error("cannot open a window: no display (run with --headless)");
    }
  }
  ~SdlSession() { SDL_Quit(); }
  SdlSession(const SdlSession&) = delete;
  SdlSession& operator=(const SdlSession&) = delete;
};

class HostBinding {
 public:
  HostBinding(platform::Machine& m, platform::Host* h) : m_(m) { m_.SetHost(h); }
  ~HostBinding() { m_.SetHost(nullptr); }
  HostBinding(const HostBinding&) = delete;
  HostBinding& operator=(const HostBinding&) = delete;

 private:
  platform::Machine& m_;
};

// The largest whole multiple of 320 x 240 that leaves room on the desktop.
std::pair<int, int> DefaultWindowSize() {
  SDL_DisplayMode mode{};
  int k = 3;
  if (SDL_GetDesktopDisplayMode(0, &mode) == 0 && mode.w > 0 && mode.h > 0) {
    k = std::clamp(std::min(mode.w * 85 / 100 / 320, mode.h * 85 / 100 / 240), 1, 4);
  }
  return {320 * k, 240 * k};
}

}  // namespace

std::uint64_t WallNanos() {
  return static_cast<std::uint64_t>(
      std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
          .count());
}

SdlHost::SdlHost(platform::Machine& m, SdlVideo& video, SdlAudio& audio, std::optional<ScriptRunner> script)
    : video_(video),
      audio_(audio),
      script_(std::move(script)),
      pacer_(m.clock.Nanos(), WallNanos()),
      mouse_(m.mouse.installed) {
  m.audio.StartAt(m.clock.Nanos());
  // Without a device nobody hears the sound: it is not computed.
  m.audio.SetListening(audio_.Open());
  SetFocus((SDL_GetWindowFlags(video_.Window()) & SDL_WINDOW_INPUT_FOCUS) != 0);
  UpdateTitle();
  video_.Show(m.vga, true);
}

void SdlHost::Start(const platform::Machine& m) {
  pacer_ = Pacer(m.clock.Nanos(), WallNanos());
  next_check_ = 0;
}

void SdlHost::OnTime(platform::Machine& m) {
  if (script_ && !closing_) script_->OnTime(m);
  if (closing_ || busy_ || m.clock.Nanos() < next_check_) return;
  Service(m);
}

void SdlHost::Service(platform::Machine& m) {
  const BusyFlag busy(busy_);
  const std::uint64_t now = m.clock.Nanos();
  next_check_ = now + kCheckNs;
  const std::int64_t lead = pacer_.Lead(now, WallNanos());
  audio_.Feed(m.audio, now, lead);
  Pump(m);
  if (pacer_.FramePassed(now)) video_.Show(m.vga, false);
  if (lead > kSleepSlackNs) SleepUntil(m, pacer_.WallAt(now));
}

void SdlHost::OnIdle(platform::Machine& m, bool pure) {
  if (closing_) platform::Halt(0);
  if (busy_) return;
  {
    const BusyFlag busy(busy_);
    Pump(m);
  }
  if (script_) {
    // The script's own waits move the clock; OnTime keeps them on the wall clock.
    if (!script_->OnIdle(m, pure)) Close();
    return;
  }
  if (!pure || !m.keys.Empty()) return;
  // A plain wait loop: show what is drawn, then sleep until an event of the
  // host or of the PC, and move the clock along the wall clock.
  const std::uint64_t now = m.clock.Nanos();
  const std::uint64_t next = m.NextEventNs();
  {
    const BusyFlag busy(busy_);
    video_.Show(m.vga, false);
    // The sound made before the wait is heard at once, and what plays through
    // the wait is topped up before the device runs short.
    audio_.Feed(m.audio, now, pacer_.Lead(now, WallNanos()));
    const std::uint64_t limit = now + std::min(kMaxWaitNs, audio_.FedForNs());
    WaitForEvent(m, pacer_.WallAt(std::min(next, limit)));
  }
  const std::uint64_t target = std::min(next, pacer_.EmulatedAt(WallNanos()));
  if (target > now) m.AdvanceTo(target);
}

void SdlHost::WaitForEvent(platform::Machine& m, std::uint64_t wall_ns) {
  const std::uint64_t wall = WallNanos();
  if (wall_ns <= wall) return;
  // Round up, so that the wait does not end just short of the event and spin.
  const auto ms = static_cast<int>((wall_ns - wall + kMs - 1) / kMs);
  SDL_Event e;
  if (SDL_WaitEventTimeout(&e, ms)) {
    Handle(m, e);
    Pump(m);
  }
}

void SdlHost::SleepUntil(platform::Machine& m, std::uint64_t wall_ns) {
  while (true) {
    const std::uint64_t wall = WallNanos();
    if (wall >= wall_ns) return;
    const std::uint64_t rest = wall_ns - wall;
    if (rest >= kMs) {
      // Events are served while sleeping, so a close or a key is not held up.
      SDL_Event e;
      if (SDL_WaitEventTimeout(&e, static_cast<int>(std::min<std::uint64_t>(rest / kMs, 50)))) Handle(m, e);
    } else {
      std::this_thread::sleep_for(std::chrono::nanoseconds(rest));
    }
  }
}

void SdlHost::Pump(platform::Machine& m) {
  SDL_Event e;
  while (SDL_PollEvent(&e)) Handle(m, e);
  if (!note_.empty() && WallNanos() >= note_until_) {
    note_.clear();
    UpdateTitle();
  }
}

void SdlHost::SetFocus(bool focused) {
  focused_ = focused;
  // The pointer goes back to the desktop with the focus.
  if (!focused) SetGrab(false);
}

void SdlHost::SetGrab(bool grabbed) {
  grabbed_ = grabbed && mouse_;
  mickeys_.Reset();
  SDL_SetRelativeMouseMode(grabbed_ ? SDL_TRUE : SDL_FALSE);
  video_.ShowPointer(!grabbed_);
  UpdateTitle();
}

void SdlHost::UpdateTitle() {
  std::string title = kTitle;
  if (!note_.empty()) {
    title += " - " + note_;
  } else if (grabbed_) {
    title += std::string(" - ") + kGrabbedNote;
  }
  if (title == title_) return;
  title_ = title;
  video_.SetTitle(title);
}

void SdlHost::Screenshot(const platform::Vga& vga) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  int w = 0, h = 0;
  SDL_GetWindowSizeInPixels(video_.Window(), &w, &h);
  const EnvLookup env = [](const std::string& name) -> std::optional<std::string> {
    const char* v = std::getenv(name.c_str());
    return v ? std::optional<std::string>(v) : std::nullopt;
  };
  try {
    note_ = kSavedNote + SaveScreenshot(vga, PicturesFolder(env), ShotStem(local), w, h).string();
  } catch (const std::exception& e) {
    note_ = kNotSavedNote + std::string(e.what());
  }
  note_until_ = WallNanos() + kNoteNs;
  UpdateTitle();
}

void SdlHost::Handle(platform::Machine& m, const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
      Close();
    case SDL_WINDOWEVENT:
      if (e.window.windowID != video_.WindowId()) break;
      switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          Close();
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          SetFocus(true);
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          SetFocus(false);
          break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          video_.Show(m.vga, true);
          break;
        default:
          break;
      }
      break;
    case SDL_KEYDOWN: {
      const KeyAction a = TranslateKey(e.key.keysym);
      switch (a.kind) {
        case KeyAction::Kind::kKeystroke:
          m.TypeKey(a.key);
          break;
        case KeyAction::Kind::kCtrlBreak:
          if (!e.key.repeat) m.CtrlBreak();
          break;
        case KeyAction::Kind::kToggleFullScreen:
          if (!e.key.repeat) video_.ToggleFullScreen();
          break;
        case KeyAction::Kind::kReleaseMouse:
          SetGrab(false);
          break;
        case KeyAction::Kind::kScreenshot:
          if (!e.key.repeat) Screenshot(m.vga);
          break;
        case KeyAction::Kind::kNone:
          break;
      }
      break;
    }
    case SDL_MOUSEMOTION:
      if (grabbed_) {
        const auto mk = mickeys_.Add(e.motion.xrel, e.motion.yrel);
        if (mk.dx != 0 || mk.dy != 0) m.mouse.Move(mk.dx, mk.dy);
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.button != SDL_BUTTON_LEFT && e.button.button != SDL_BUTTON_RIGHT) break;
      const bool down = e.type == SDL_MOUSEBUTTONDOWN;
      // The click that takes the mouse is the window's, not the program's.
      if (down && mouse_ && !grabbed_) {
        SetGrab(true);
        swallowed_button_ = e.button.button;
        break;
      }
      if (!down && e.button.button == swallowed_button_) {
        swallowed_button_ = -1;
        break;
      }
      if (grabbed_) m.mouse.Button(e.button.button == SDL_BUTTON_LEFT ? 0 : 1, down);
      break;
    }
    default:
      break;
  }
}

void SdlHost::Close() {
  // The window goes at once; the exit procedures then run without pacing.
  closing_ = true;
  video_.Hide();
  platform::Halt(0);
}

int RunInWindow(platform::Machine& m, std::optional<ScriptRunner> script, const WindowOptions& settings,
                void (*program)()) {
  const SdlSession session;
  auto [w, h] = DefaultWindowSize();
  if (settings.width > 0 && settings.height > 0) {
    w = settings.width;
    h = settings.height;
  }
  SdlVideo video(kTitle, kWindowClass, w, h, settings.gpu ? Renderer::kGpu : Renderer::kSurface);
  // No sound device is no reason to stop; the audio library's reports of its
  // search for one give way to a line of our own.
  std::optional<SdlAudio> audio;
  {
    const QuietStderr quiet;
    SDL_InitSubSystem(SDL_INIT_AUDIO);
    audio.emplace(settings.audio_buffer);
  }
  if (!audio->Open()) std::fprintf(stderr, "anatomy: no sound device, the sound is off (%s)\n", SDL_GetError());
  SdlHost host(m, video, *audio, std::move(script));
  const HostBinding binding(m, &host);
  host.Start(m);
  const int code = platform::RunProgram(program);
  if (settings.audio_stats) {
    PrintAudioStats(*audio);
  }
  return code;
}

}  // namespace host
