// The window: video memory through the DAC, enlarged by whole multiples with
// sharp pixels, then smoothly to a 4:3 rectangle, black around it.
#pragma once

#include <SDL2/SDL.h>

#include <memory>
#include <string>

#include "host/frame_converter.h"
#include "host/frame_layout.h"
#include "platform/video.h"

namespace host {

struct SdlDeleter {
  void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
  void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
  void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
};

class SdlVideo {
 public:
  // Throws std::runtime_error when the window cannot be made.
  SdlVideo(const std::string& title, int width, int height);
  // Draws and presents when the picture changed, or always with `force`.
  void Show(const platform::Vga& vga, bool force);
  void ToggleFullScreen();
  void Hide();
  SDL_Window* Window() const { return window_.get(); }
  std::uint32_t WindowId() const { return SDL_GetWindowID(window_.get()); }

 private:
  void Draw();
  std::unique_ptr<SDL_Window, SdlDeleter> window_;
  std::unique_ptr<SDL_Renderer, SdlDeleter> renderer_;
  std::unique_ptr<SDL_Texture, SdlDeleter> screen_;  // 320 x 200, nearest
  std::unique_ptr<SDL_Texture, SdlDeleter> scaled_;  // whole multiple, smooth
  FrameLayout layout_;
  FrameConverter converter_;
  bool was_graphics_ = false;
  bool hidden_ = false;
};

}  // namespace host
