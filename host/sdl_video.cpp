#include "host/sdl_video.h"

#include <stdexcept>

namespace host {

SdlVideo::SdlVideo(const std::string& title, int width, int height, Renderer renderer)
    : picture_(std::size_t{platform::kScreenWidth} * platform::kScreenHeight, 0xFF000000u) {
  // The window's surface is plain memory, never a texture behind the scenes.
  if (renderer == Renderer::kSurface) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  window_.reset(SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                 SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
  if (!window_) throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError());
  SDL_SetWindowMinimumSize(window_.get(), platform::kScreenWidth / 2, platform::kScreenHeight * 6 / 10);
  if (renderer == Renderer::kSurface) presenter_ = MakeSurfacePresenter(window_.get());
  if (!presenter_) presenter_ = MakeGpuPresenter(window_.get());
  SDL_ShowCursor(SDL_DISABLE);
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
  const bool changed = converter_.Changed(vga);
  if (!changed && !force) return;
  if (changed) converter_.Convert(vga, picture_.data(), platform::kScreenWidth, &rows_);
  if (hidden_) return;
  presenter_->Present(picture_.data(), rows_, force);
  rows_.fill(false);
}

void SdlVideo::ToggleFullScreen() {
  const bool full = (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN) != 0;
  SDL_SetWindowFullscreen(window_.get(), full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void SdlVideo::Hide() {
  SDL_HideWindow(window_.get());
  hidden_ = true;
}

}  // namespace host
