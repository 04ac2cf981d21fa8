/*
 * Draws the picture through an SDL renderer in two steps. Present uploads changed pixels to a
 * streaming texture, then Draw enlarges that with nearest sampling into a target texture and
 * stretches the result linearly over the layout's rectangle. A missing renderer or screen texture
 * throws from the constructor, while a missing target only drops the middle step.
 */
#include <stdexcept>

#include "host/sdl/video.h"

namespace host {
namespace {

[[noreturn]] void Fail(const std::string& what) { throw std::runtime_error(what + ": " + SDL_GetError()); }

class GpuPresenter final : public Presenter {
 public:
  explicit GpuPresenter(SDL_Window* window) {
    renderer_.reset(SDL_CreateRenderer(window, -1, SDL_RENDERER_TARGETTEXTURE));
    // A renderer without target textures will still do, since Draw asks before using one.
    if (!renderer_) renderer_.reset(SDL_CreateRenderer(window, -1, 0));
    if (!renderer_) Fail("cannot draw in the window");
    screen_.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                    platform::kScreenWidth, platform::kScreenHeight));
    if (!screen_) Fail("cannot make the screen texture");
    SDL_SetTextureScaleMode(screen_.get(), SDL_ScaleModeNearest);
  }

  void Present(const std::uint32_t* picture, const ChangedRows& rows, bool) override {
    bool any = false;
    for (const bool r : rows) any = any || r;
    // One changed row uploads the whole picture, at 320 * 4 = 1280 bytes a row. With none changed
    // the texture still holds the last one.
    if (any) SDL_UpdateTexture(screen_.get(), nullptr, picture, platform::kScreenWidth * 4);
    Draw();
  }

 private:
  void Draw() {
    int w = 0;
    int h = 0;
    if (SDL_GetRendererOutputSize(renderer_.get(), &w, &h) != 0 || w <= 0 || h <= 0) return;
    const FrameLayout f = ComputeFrameLayout(w, h);
    SDL_Renderer* r = renderer_.get();
    const bool targets = SDL_RenderTargetSupported(r) == SDL_TRUE;
    // Kept between frames and made again only when the enlarged size changes.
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

  // Declared before the textures so that it is destroyed after them: destroying a renderer frees
  // its textures too.
  std::unique_ptr<SDL_Renderer, SdlDeleter> renderer_;
  std::unique_ptr<SDL_Texture, SdlDeleter> screen_;  // 320 x 200, nearest
  std::unique_ptr<SDL_Texture, SdlDeleter> scaled_;  // whole multiple, smooth
  FrameLayout layout_;
};

}  // namespace

std::unique_ptr<Presenter> MakeGpuPresenter(SDL_Window* window) { return std::make_unique<GpuPresenter>(window); }

}  // namespace host
