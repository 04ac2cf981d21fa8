#include "host/sdl_video.h"

#include <stdexcept>

namespace host {
namespace {
[[noreturn]] void Fail(const std::string& what) { throw std::runtime_error(what + ": " + SDL_GetError()); }
}  // namespace

SdlVideo::SdlVideo(const std::string& title, int width, int height) {
  window_.reset(SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                 SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
  if (!window_) Fail("cannot open a window");
  SDL_SetWindowMinimumSize(window_.get(), platform::kScreenWidth / 2, platform::kScreenHeight * 6 / 10);
  renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_TARGETTEXTURE));
  if (!renderer_) renderer_.reset(SDL_CreateRenderer(window_.get(), -1, 0));
  if (!renderer_) Fail("cannot draw in the window");
  screen_.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                  platform::kScreenWidth, platform::kScreenHeight));
  if (!screen_) Fail("cannot make the screen texture");
  SDL_SetTextureScaleMode(screen_.get(), SDL_ScaleModeNearest);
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
  if (changed) {
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(screen_.get(), nullptr, &pixels, &pitch) != 0) return;
    converter_.Convert(vga, static_cast<std::uint32_t*>(pixels), pitch / 4);
    SDL_UnlockTexture(screen_.get());
  }
  if (!hidden_) Draw();
}

void SdlVideo::Draw() {
  int w = 0;
  int h = 0;
  if (SDL_GetRendererOutputSize(renderer_.get(), &w, &h) != 0 || w <= 0 || h <= 0) return;
  const FrameLayout f = ComputeFrameLayout(w, h);
  SDL_Renderer* r = renderer_.get();
  const bool targets = SDL_RenderTargetSupported(r) == SDL_TRUE;
  if (targets && (!scaled_ || f.scaled_width != layout_.scaled_width || f.scaled_height != layout_.scaled_height)) {
    scaled_.reset(
        SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, f.scaled_width, f.scaled_height));
    if (scaled_) SDL_SetTextureScaleMode(scaled_.get(), SDL_ScaleModeLinear);
  }
  layout_ = f;
  SDL_Texture* source = screen_.get();
  if (targets && scaled_ && SDL_SetRenderTarget(r, scaled_.get()) == 0) {
    SDL_RenderCopy(r, screen_.get(), nullptr, nullptr);
    SDL_SetRenderTarget(r, nullptr);
    source = scaled_.get();
  }
  SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
  SDL_RenderClear(r);
  const SDL_Rect dest{f.x, f.y, f.width, f.height};
  SDL_RenderCopy(r, source, nullptr, &dest);
  SDL_RenderPresent(r);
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
