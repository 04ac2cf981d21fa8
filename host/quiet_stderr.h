// Standard error sent nowhere for as long as the object lives: for libraries
// that report on it what the program reports better itself (the audio
// library's search for a sound device, say).
#pragma once

namespace host {

class QuietStderr {
 public:
  QuietStderr();
  ~QuietStderr();
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int saved_ = -1;  // the earlier standard error, or -1 when it was left alone
};

}  // namespace host
