// The host of the PC in a browser page: the clock paced by the page's clock,
// video memory shown on a canvas through the DAC, keys and the pointer (while
// the page holds it) turned into keystrokes and mickeys, the audio output fed
// to an audio worklet. The program yields to the page while it waits for the
// PC's next event or for input, and now and then while it is busy.
#pragma once

#include <cstdint>
#include <vector>

#include "host/frame_converter.h"
#include "host/mickeys.h"
#include "host/pacer.h"
#include "platform/machine.h"

namespace host::web {

class WebHost final : public platform::Host {
 public:
  explicit WebHost(platform::Machine& m);
  void OnIdle(platform::Machine& m, bool pure) override;
  void OnTime(platform::Machine& m) override;
  // Shows the last picture and hands the last sound over; call when the program has ended.
  void Finish(platform::Machine& m);

 private:
  // Audio, events and the pace of the clock; called every kCheckNs of emulated time.
  void Service(platform::Machine& m);
  // Shows the picture, gives the page its turn for at most `wait_ns`, then takes its input.
  void Yield(platform::Machine& m, std::uint64_t wait_ns);
  void Pump(platform::Machine& m);
  void Present(const platform::Machine& m);
  void FeedAudio(platform::Machine& m);

  Pacer pacer_;
  FrameConverter converter_;
  std::vector<std::uint32_t> pixels_;
  std::vector<std::int16_t> chunk_;
  MickeyCounter mickeys_;
  std::uint64_t next_check_ = 0;
  std::uint64_t last_frame_wall_ = 0;
  std::uint64_t last_sync_wall_ = 0;
  std::uint64_t last_sound_wall_ = 0;  // when the last sample that was not silent was taken
  bool busy_ = false;
};

// Nanoseconds on the page's clock.
std::uint64_t WallNanos();

}  // namespace host::web
