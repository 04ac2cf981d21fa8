/*
 * Scales in two passes: picture rows are stretched sideways into stretched_, then pairs of those
 * are blended downwards into the window. SetWindow has to come first, since it works out the taps
 * for both passes and sizes stretched_. After a full first draw, Scale redoes only what changed,
 * so dst must still hold the previous result between calls.
 */
#include "host/frame_scaler.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace host {
namespace {

constexpr int kW = platform::kScreenWidth;
constexpr int kH = platform::kScreenHeight;

// Two XRGB pixels blended, the second weighing `w` out of 256.
inline std::uint32_t Blend(std::uint32_t a, std::uint32_t b, std::uint32_t w) {
  const std::uint32_t v = 256 - w;
  // Red and blue share one multiplication. The weights add up to 256, so each channel's product
  // stays within its own 16 bits, and the added half rounds it.
  const std::uint32_t rb = ((a & 0xFF00FFu) * v + (b & 0xFF00FFu) * w + 0x800080u) >> 8 & 0xFF00FFu;
  const std::uint32_t g = ((a & 0x00FF00u) * v + (b & 0x00FF00u) * w + 0x008000u) >> 8 & 0x00FF00u;
  return 0xFF000000u | rb | g;
}

}  // namespace

// Linear filtering of the enlarged picture at each output pixel's centre,
// taken back to the source pixels the enlarged ones repeat.
std::vector<FrameScaler::Tap> FrameScaler::Taps(int out, int enlarged, int source) {
  std::vector<Tap> taps(static_cast<std::size_t>(out));
  const int k = enlarged / source;
  const double step = static_cast<double>(enlarged) / out;
  for (int i = 0; i < out; ++i) {
    // Pixel centres are mapped, not edges. With 1440 columns from 1280 enlarged ones (k = 4),
    // column 4 gives 4.5 * 0.889 - 0.5 = 3.5: enlarged pixels 3 and 4, source pixels 0 and 1,
    // weight 128. The clamp keeps the first column from falling below 0.
    const double u = std::max((i + 0.5) * step - 0.5, 0.0);
    const double f = std::floor(u);
    const int i0 = std::min(static_cast<int>(f), enlarged - 1);
    const int i1 = std::min(i0 + 1, enlarged - 1);
    Tap t{i0 / k, i1 / k, static_cast<std::uint32_t>(std::lround((u - f) * 256))};
    // Rounding can lift the weight to 256, which means the second pixel alone.
    if (t.w >= 256) t = {t.b, t.b, 0};
    // Two copies of one source pixel need no blending, and weight 0 lets Scale take the plain
    // copy.
    if (t.a == t.b) t.w = 0;
    taps[static_cast<std::size_t>(i)] = t;
  }
  return taps;
}

void FrameScaler::SetWindow(int width, int height) {
  width_ = std::max(width, 1);
  height_ = std::max(height, 1);
  layout_ = ComputeFrameLayout(width_, height_);
  columns_ = Taps(layout_.width, layout_.scaled_width, kW);
  rows_ = Taps(layout_.height, layout_.scaled_height, kH);
  stretched_.assign(static_cast<std::size_t>(layout_.width) * kH, 0);
  all_ = true;
}

void FrameScaler::Bars(std::uint32_t* dst, int pitch) const {
  const FrameLayout& f = layout_;
  for (int y = 0; y < height_; ++y) {
    std::uint32_t* row = dst + static_cast<std::ptrdiff_t>(y) * pitch;
    if (y < f.y || y >= f.y + f.height) {
      std::fill_n(row, width_, 0xFF000000u);
      continue;
    }
    std::fill_n(row, f.x, 0xFF000000u);
    std::fill(row + f.x + f.width, row + width_, 0xFF000000u);
  }
}

std::pair<int, int> FrameScaler::Scale(const std::uint32_t* src, const ChangedRows& changed, std::uint32_t* dst,
                                       int pitch) {
  const FrameLayout& f = layout_;
  const auto w = static_cast<std::size_t>(f.width);
  for (int y = 0; y < kH; ++y) {
    // A skipped row keeps its stretched pixels from an earlier call, which a changed neighbour may
    // still be blended with.
    if (!all_ && !changed[static_cast<std::size_t>(y)]) continue;
    const std::uint32_t* in = src + static_cast<std::ptrdiff_t>(y) * kW;
    std::uint32_t* out = stretched_.data() + static_cast<std::size_t>(y) * w;
    for (std::size_t x = 0; x < w; ++x) {
      const Tap& t = columns_[x];
      out[x] = t.w == 0 ? in[t.a] : Blend(in[t.a], in[t.b], t.w);
    }
  }
  // Starting with first past last makes a call that draws nothing return an empty range.
  int first = height_, last = 0;
  for (int y = 0; y < f.height; ++y) {
    const Tap& t = rows_[static_cast<std::size_t>(y)];
    // The second row counts only when it has weight; otherwise its change cannot show in this
    // window row.
    if (!all_ && !changed[static_cast<std::size_t>(t.a)] && !(t.w != 0 && changed[static_cast<std::size_t>(t.b)])) {
      continue;
    }
    std::uint32_t* out = dst + static_cast<std::ptrdiff_t>(f.y + y) * pitch + f.x;
    const std::uint32_t* a = stretched_.data() + static_cast<std::size_t>(t.a) * w;
    if (t.w == 0) {
      std::memcpy(out, a, w * sizeof(std::uint32_t));
    } else {
      const std::uint32_t* b = stretched_.data() + static_cast<std::size_t>(t.b) * w;
      for (std::size_t x = 0; x < w; ++x) out[x] = Blend(a[x], b[x], t.w);
    }
    first = std::min(first, f.y + y);
    last = f.y + y + 1;
  }
  if (all_) {
    Bars(dst, pitch);
    first = 0;
    last = height_;
  }
  all_ = false;
  return first < last ? std::pair{first, last} : std::pair{0, 0};
}

}  // namespace host
