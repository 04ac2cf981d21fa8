// The window: video memory through the DAC, enlarged by whole multiples with
// sharp pixels, then smoothly to a 4:3 rectangle, black around it. The
// picture goes to the window either scaled on the CPU into the window's own
// surface, or through SDL's renderer (the GPU, or its software stand-in).
#pragma once

#include <SDL2/SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "host/frame_converter.h"
#include "host/frame_layout.h"
#include "host/frame_scaler.h"
#include "platform/video.h"

namespace host {

enum class Renderer { kSurface, kGpu };

struct SdlDeleter {
  void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
  void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
  void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
};

// Puts a converted 320 x 200 picture in the window.
class Presenter {
 public:
  virtual ~Presenter() = default;
  // `rows` are the picture rows that changed since the last call; with
  // `whole`, the whole window is drawn again (it was uncovered or resized).
  virtual void Present(const std::uint32_t* picture, const ChangedRows& rows, bool whole) = 0;
};

class SdlVideo {
 public:
  // Throws std::runtime_error when the window cannot be made. `window_class`
  // names the program to the window manager (X11's WM_CLASS).
  SdlVideo(const std::string& title, const std::string& window_class, int width, int height,
           Renderer renderer = Renderer::kSurface);
  // Draws and presents when the picture changed, or always with `force`.
  void Show(const platform::Vga& vga, bool force);
  // Through the window manager, or where there is none (X11 alone) by
  // placing the window over the whole display; the next Show draws it all.
  void ToggleFullScreen();
  void Hide();
  void SetTitle(const std::string& title);
  // Whether the pointer shows over the window (it does while the program does not hold it).
  void ShowPointer(bool shown);
  SDL_Window* Window() const { return window_.get(); }
  std::uint32_t WindowId() const { return SDL_GetWindowID(window_.get()); }

 private:
  std::unique_ptr<SDL_Window, SdlDeleter> window_;
  std::unique_ptr<Presenter> presenter_;
  FrameConverter converter_;
  std::vector<std::uint32_t> picture_;
  ChangedRows rows_{};
  bool was_graphics_ = false;
  bool hidden_ = false;
  bool redraw_ = false;
  // Full screen by hand, and the place and size the window had before it.
  bool by_hand_ = false;
  SDL_Rect windowed_{};
};

// Through SDL's renderer: the picture as a texture, drawn nearest into a
// whole-multiple target, that drawn linearly into the rectangle.
std::unique_ptr<Presenter> MakeGpuPresenter(SDL_Window* window);
// Into the window's surface, scaled on the CPU; nullptr when the surface is
// not 32-bit XRGB.
std::unique_ptr<Presenter> MakeSurfacePresenter(SDL_Window* window);

}  // namespace host
