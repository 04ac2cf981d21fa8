// The headless host: no window, no audio device; the clock never waits on the
// wall clock. A script drives the program.
#pragma once

#include "host/script.h"
#include "platform/machine.h"

namespace host {

class HeadlessHost final : public platform::Host {
 public:
  explicit HeadlessHost(ScriptRunner runner) : runner_(std::move(runner)) {}
  void OnIdle(platform::Machine& m, bool pure) override;

 private:
  ScriptRunner runner_;
};

}  // namespace host
