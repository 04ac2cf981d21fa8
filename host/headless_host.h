// The headless host: no window, no audio device; the clock never waits on the
// wall clock. A script drives the program. The audio output goes into a WAV
// file when one is given, else it is dropped as it comes.
#pragma once

#include <memory>

#include "host/script.h"
#include "host/wav_writer.h"
#include "platform/machine.h"

namespace host {

class HeadlessHost final : public platform::Host {
 public:
  explicit HeadlessHost(ScriptRunner runner, std::unique_ptr<WavWriter> wav = nullptr)
      : runner_(std::move(runner)), wav_(std::move(wav)) {}
  void OnIdle(platform::Machine& m, bool pure) override;
  void OnTime(platform::Machine& m) override;
  void OnAttach(platform::Machine& m) override { runner_.Start(m); }
  void OnDeadline(platform::Machine& m) override { runner_.OnTime(m); }
  // Mixes the sound up to the machine's time and closes the WAV file.
  void Finish(platform::Machine& m);

 private:
  void Drain(platform::Machine& m);
  ScriptRunner runner_;
  std::unique_ptr<WavWriter> wav_;
};

}  // namespace host
