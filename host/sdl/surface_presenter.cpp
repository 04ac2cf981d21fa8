/*
 * Scales the picture on the CPU straight into the window's surface and shows only the band of rows
 * that changed, or the whole window when asked or when the surface is new. The surface belongs to
 * SDL and is fetched again on each call.
 */
#include "host/sdl/video.h"

namespace host {
namespace {

bool TakesXrgb(const SDL_Surface* s) {
  if (!s || s->format->BytesPerPixel != 4) return false;
  return s->format->Rmask == 0xFF0000u && s->format->Gmask == 0x00FF00u && s->format->Bmask == 0x0000FFu;
}

class SurfacePresenter final : public Presenter {
 public:
  explicit SurfacePresenter(SDL_Window* window) : window_(window) {}

  void Present(const std::uint32_t* picture, const ChangedRows& rows, bool whole) override {
    // The surface is made again when the window's size changes.
    SDL_Surface* s = SDL_GetWindowSurface(window_);
    if (!TakesXrgb(s)) return;
    if (s != surface_ || s->w != width_ || s->h != height_) {
      surface_ = s;
      width_ = s->w;
      height_ = s->h;
      // The scaler must know the new size before it writes into the new surface.
      scaler_.SetWindow(width_, height_);
      whole = true;
    }
    if (SDL_MUSTLOCK(s) && SDL_LockSurface(s) != 0) return;
    // The pitch is in bytes, the scaler counts 4-byte pixels.
    const auto [first, last] = scaler_.Scale(picture, rows, static_cast<std::uint32_t*>(s->pixels), s->pitch / 4);
    if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
    if (whole) {
      SDL_UpdateWindowSurface(window_);
    } else if (first < last) {
      // `last` is one past the band: rows 10 to 14 come as 10 and 15, height 5.
      const SDL_Rect band{0, first, width_, last - first};
      SDL_UpdateWindowSurfaceRects(window_, &band, 1);
    }
  }

 private:
  SDL_Window* window_;
  SDL_Surface* surface_ = nullptr;
  int width_ = 0, height_ = 0;
  FrameScaler scaler_;
};

}  // namespace

std::unique_ptr<Presenter> MakeSurfacePresenter(SDL_Window* window) {
  // On nullptr SdlVideo turns to the GPU presenter.
  if (!TakesXrgb(SDL_GetWindowSurface(window))) return nullptr;
  return std::make_unique<SurfacePresenter>(window);
}

}  // namespace host
