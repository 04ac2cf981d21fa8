#include "host/sdl/video.h"

#include <stdexcept>

#if ANATOMY_HAS_X11
#include <SDL2/SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#endif

namespace host {
namespace {

// False where a request for full screen would go unanswered: an X server with
// no window manager that supports it. SDL would then take the window for a
// full-screen one and draw into it at that size while it keeps its own.
bool WindowManagerMakesFullScreen([[maybe_unused]] SDL_Window* window) {
#if ANATOMY_HAS_X11 && defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return true;
  Display* d = info.info.x11.display;
  const Window root = DefaultRootWindow(d);
  // A window manager names its check window on the root window and lists
  // what it supports there.
  auto atoms = [&](const char* property, Atom type, long count, auto&& use) {
    const Atom name = XInternAtom(d, property, True);
    if (name == None) return;
    Atom got = None;
    int format = 0;
    unsigned long n = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(d, root, name, 0, count, False, type, &got, &format, &n, &after, &data) == Success &&
        got == type && format == 32) {
      use(reinterpret_cast<const unsigned long*>(data), n);
    }
    if (data) XFree(data);
  };
  bool manager = false, full_screen = false;
  atoms("_NET_SUPPORTING_WM_CHECK", XA_WINDOW, 1, [&](const unsigned long*, unsigned long n) { manager = n == 1; });
  const Atom wanted = XInternAtom(d, "_NET_WM_STATE_FULLSCREEN", True);
  atoms("_NET_SUPPORTED", XA_ATOM, 4096, [&](const unsigned long* list, unsigned long n) {
    for (unsigned long i = 0; i < n; ++i) full_screen = full_screen || (wanted != None && list[i] == wanted);
  });
  return manager && full_screen;
#else
  return true;
#endif
}

// The instance name (the class in lower case) and the class of the window.
void SetWindowClass([[maybe_unused]] SDL_Window* window, [[maybe_unused]] const std::string& name) {
#if ANATOMY_HAS_X11 && defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
  std::string instance = name;
  for (char& c : instance)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  std::string klass = name;
  XClassHint hint{instance.data(), klass.data()};
  XSetClassHint(info.info.x11.display, info.info.x11.window, &hint);
  XFlush(info.info.x11.display);
#endif
}

}  // namespace

SdlVideo::SdlVideo(const std::string& title, const std::string& window_class, int width, int height, Renderer renderer)
    : picture_(std::size_t{platform::kScreenWidth} * platform::kScreenHeight, 0xFF000000u) {
  // The window's surface is plain memory, never a texture behind the scenes.
  if (renderer == Renderer::kSurface) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  window_.reset(SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                 SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
  if (!window_) throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError());
  SDL_SetWindowMinimumSize(window_.get(), platform::kScreenWidth / 2, platform::kScreenHeight * 6 / 10);
  if (renderer == Renderer::kSurface) presenter_ = MakeSurfacePresenter(window_.get());
  if (!presenter_) presenter_ = MakeGpuPresenter(window_.get());
  SetWindowClass(window_.get(), window_class);
  // Keys are read as keys: no input method in between.
  SDL_StopTextInput();
}

void SdlVideo::Show(const platform::Vga& vga, bool force) {
  const bool graphics = vga.mode == platform::kModeVga256;
  // Back in a text mode after graphics: the program is leaving, the window goes.
  if (was_graphics_ && !graphics && !hidden_) {
    Hide();
  } else if (graphics && hidden_) {
    SDL_ShowWindow(window_.get());
    hidden_ = false;
    force = true;
  }
  was_graphics_ = graphics;
  force = force || redraw_;
  redraw_ = false;
  const bool changed = converter_.Changed(vga);
  if (!changed && !force) return;
  if (changed) converter_.Convert(vga, picture_.data(), platform::kScreenWidth, &rows_);
  if (hidden_) return;
  presenter_->Present(picture_.data(), rows_, force);
  rows_.fill(false);
}

void SdlVideo::ToggleFullScreen() {
  SDL_Window* w = window_.get();
  redraw_ = true;
  if (by_hand_) {
    SDL_SetWindowSize(w, windowed_.w, windowed_.h);
    SDL_SetWindowPosition(w, windowed_.x, windowed_.y);
    by_hand_ = false;
  } else if (SDL_GetWindowFlags(w) & SDL_WINDOW_FULLSCREEN) {
    SDL_SetWindowFullscreen(w, 0);
  } else if (WindowManagerMakesFullScreen(w)) {
    SDL_SetWindowFullscreen(w, SDL_WINDOW_FULLSCREEN_DESKTOP);
  } else {
    // Nothing stands between the window and the X server: it goes where it is put.
    SDL_Rect display{};
    const int index = SDL_GetWindowDisplayIndex(w);
    if (index < 0 || SDL_GetDisplayBounds(index, &display) != 0) return;
    SDL_GetWindowPosition(w, &windowed_.x, &windowed_.y);
    SDL_GetWindowSize(w, &windowed_.w, &windowed_.h);
    SDL_SetWindowPosition(w, display.x, display.y);
    SDL_SetWindowSize(w, display.w, display.h);
    by_hand_ = true;
  }
}

void SdlVideo::SetTitle(const std::string& title) { SDL_SetWindowTitle(window_.get(), title.c_str()); }

void SdlVideo::ShowPointer(bool shown) { SDL_ShowCursor(shown ? SDL_ENABLE : SDL_DISABLE); }

void SdlVideo::Hide() {
  SDL_HideWindow(window_.get());
  hidden_ = true;
}

}  // namespace host
