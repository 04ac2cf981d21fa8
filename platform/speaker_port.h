// Port 61h: bit 0 gates timer channel 2, bit 1 drives the speaker.
#pragma once

#include <cstdint>

namespace platform {

class Machine;

struct SpeakerPort {
  std::uint8_t value = 0;
  bool Gate() const { return value & 1; }
  bool Data() const { return value & 2; }

  // Answers port 61h on the machine's bus.
  void AttachTo(Machine& m);
  // Hands the speaker's sound the port and timer channel 2 as they stand now.
  void Note() const;

 private:
  Machine* m_ = nullptr;
};

}  // namespace platform
