#include "host/headless_host.h"

#include <array>

#include "platform/dos.h"

namespace host {

void HeadlessHost::OnIdle(platform::Machine& m, bool pure) {
  // The script has ended and nothing is waiting: end as a window close does.
  if (!runner_.OnIdle(m, pure)) platform::Halt(0);
}

void HeadlessHost::OnTime(platform::Machine& m) {
  runner_.OnTime(m);
  if (m.audio.Queued() >= 4096) Drain(m);
}

void HeadlessHost::Drain(platform::Machine& m) {
  std::array<std::int16_t, 4096> buf;
  while (const std::size_t n = m.audio.Take(buf.data(), buf.size())) {
    if (wav_) wav_->Append(buf.data(), n);
  }
}

void HeadlessHost::Finish(platform::Machine& m) {
  m.audio.RenderUntil(m.clock.Nanos());
  Drain(m);
  if (wav_) wav_->Close();
}

}  // namespace host
