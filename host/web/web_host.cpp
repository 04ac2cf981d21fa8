#include "host/web/web_host.h"

#include <emscripten.h>

#include <algorithm>
#include <array>
#include <span>

#include "host/busy_flag.h"
#include "host/frame_layout.h"
#include "host/web/web_keys.h"
#include "host/web/web_page.h"

namespace host::web {
namespace {

constexpr std::uint64_t kMs = 1'000'000;
// How often (in emulated time) the clock is checked against the page's clock.
constexpr std::uint64_t kCheckNs = kMs;
// How far the emulated clock may run ahead before the program waits for a frame.
constexpr std::int64_t kAheadNs = 4 * static_cast<std::int64_t>(kMs);
// The longest the program runs without giving the page a turn.
constexpr std::uint64_t kMaxBusyNs = 25 * kMs;
// The longest wait for the page, while sound plays (or did so lately) and while it is silent:
// what the audio worklet is handed must come before its queue runs dry.
constexpr std::uint64_t kSoundWaitNs = 20 * kMs;
constexpr std::uint64_t kQuietWaitNs = 100 * kMs;
// Sound queued beyond what the clock is ahead: the page's output buffers and some slack.
constexpr int kSlackSamples = 9600;
// How often the user's files are written back into the browser's storage.
constexpr std::uint64_t kSyncNs = 2000 * kMs;

}  // namespace

std::uint64_t WallNanos() { return static_cast<std::uint64_t>(emscripten_get_now() * 1e6); }

WebHost::WebHost(platform::Machine& m)
    : pacer_(m.clock.Nanos(), WallNanos()),
      pixels_(std::size_t{platform::kScreenWidth} * platform::kScreenHeight),
      chunk_(4096),
      last_frame_wall_(WallNanos()),
      last_sync_wall_(last_frame_wall_) {
  m.audio.StartAt(m.clock.Nanos());
}

void WebHost::OnTime(platform::Machine& m) {
  if (busy_ || m.clock.Nanos() < next_check_) return;
  Service(m);
}

void WebHost::Service(platform::Machine& m) {
  const BusyFlag busy(busy_);
  const std::uint64_t now = m.clock.Nanos();
  next_check_ = now + kCheckNs;
  FeedAudio(m);
  if (WallNanos() - last_frame_wall_ > kMaxBusyNs) Yield(m, 0);
  // Ahead of the page's clock (after a delay, say): the page has its turn until it catches up.
  for (std::int64_t lead = pacer_.Lead(now, WallNanos()); lead > kAheadNs; lead = pacer_.Lead(now, WallNanos())) {
    Yield(m, static_cast<std::uint64_t>(lead - kAheadNs));
  }
}

void WebHost::OnIdle(platform::Machine& m, bool pure) {
  if (busy_) return;
  {
    const BusyFlag busy(busy_);
    Pump(m);
  }
  if (!pure || !m.keys.Empty()) return;
  // A plain wait loop: the page has its turn until the next event of the PC
  // is due or input comes, and the clock moves along the page's clock.
  const std::uint64_t now = m.clock.Nanos();
  const std::uint64_t next = m.NextEventNs();
  {
    const BusyFlag busy(busy_);
    FeedAudio(m);
    const std::uint64_t due = pacer_.WallAt(next);
    const std::uint64_t wall = WallNanos();
    const bool sounding = wall - last_sound_wall_ < kQuietWaitNs;
    if (due > wall) Yield(m, std::min(due - wall, sounding ? kSoundWaitNs : kQuietWaitNs));
  }
  const std::uint64_t target = std::min(next, pacer_.EmulatedAt(WallNanos()));
  if (target > now) m.AdvanceTo(target);
}

void WebHost::Yield(platform::Machine& m, std::uint64_t wait_ns) {
  Present(m);
  web_wait(static_cast<int>((wait_ns + kMs - 1) / kMs));
  last_frame_wall_ = WallNanos();
  Pump(m);
  if (last_frame_wall_ - last_sync_wall_ > kSyncNs) {
    web_sync_storage();
    last_sync_wall_ = last_frame_wall_;
  }
}

void WebHost::Pump(platform::Machine& m) {
  std::array<std::int32_t, 4> e{};
  std::array<char, 32> code{};
  while (const int kind = web_next_event(e.data(), code.data(), static_cast<int>(code.size()))) {
    switch (kind) {
      case kEventKey: {
        const Modifiers mods{(e[0] & kModShift) != 0, (e[0] & kModCtrl) != 0, (e[0] & kModAlt) != 0,
                             (e[0] & kModCapsLock) != 0, (e[0] & kModNumLock) != 0};
        const KeyAction a = TranslateKey(code.data(), mods);
        if (a.kind == KeyAction::Kind::kKeystroke) m.TypeKey(a.key);
        if (a.kind == KeyAction::Kind::kCtrlBreak) m.CtrlBreak();
        break;
      }
      case kEventMotion: {
        const auto mk = mickeys_.Add(e[0], e[1]);
        if (mk.dx != 0 || mk.dy != 0) m.mouse.Move(mk.dx, mk.dy);
        break;
      }
      case kEventButton:
        if (e[0] == 0 || e[0] == 2) m.mouse.Button(e[0] == 0 ? 0 : 1, e[1] != 0);
        break;
      case kEventPointerLock:
        mickeys_.Reset();
        break;
      default:
        break;
    }
  }
}

void WebHost::Present(const platform::Machine& m) {
  if (!converter_.Changed(m.vga)) return;
  converter_.Convert(m.vga, pixels_.data(), platform::kScreenWidth);
  web_present(pixels_.data());
}

void WebHost::FeedAudio(platform::Machine& m) {
  const std::uint64_t now = m.clock.Nanos();
  // Nothing is computed for a page without sound.
  const bool running = web_audio_running() != 0;
  m.audio.SetListening(running);
  m.audio.RenderUntil(now);
  // What is ahead of the page's clock is kept for its time, with some slack.
  const std::int64_t lead = std::max<std::int64_t>(pacer_.Lead(now, WallNanos()), 0);
  const auto keep = static_cast<int>(platform::AudioSamplesIn(static_cast<std::uint64_t>(lead)) + kSlackSamples);
  while (const std::size_t n = m.audio.Take(chunk_.data(), chunk_.size())) {
    const auto taken = std::span(chunk_).first(n);
    if (std::any_of(taken.begin(), taken.end(), [](std::int16_t v) { return v != 0; })) last_sound_wall_ = WallNanos();
    web_audio_push(chunk_.data(), static_cast<int>(n), keep);
  }
}

void WebHost::Finish(platform::Machine& m) {
  FeedAudio(m);
  Present(m);
  web_sync_storage();
}

}  // namespace host::web

// The page asks where the picture goes on a canvas of `width` x `height` pixels:
// x, y, width, height of the 4:3 rectangle, then the whole-multiple size.
extern "C" EMSCRIPTEN_KEEPALIVE void web_frame_layout(int width, int height, int* out) {
  const host::FrameLayout f = host::ComputeFrameLayout(width, height);
  const std::array<int, 6> v{f.x, f.y, f.width, f.height, f.scaled_width, f.scaled_height};
  std::copy(v.begin(), v.end(), out);
}
