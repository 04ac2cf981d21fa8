/*
 * Holds the byte last written to port 61h and passes every write, with timer channel 2's divisor
 * and start, to the speaker's sound.
 */
#include "platform/speaker_port.h"

#include "platform/machine.h"

namespace platform {

void SpeakerPort::AttachTo(Machine& m) {
  m_ = &m;
  m.ports.Attach({0x61, 0x61, [this](std::uint16_t) { return value; },
                  [this](std::uint16_t, std::uint8_t v) {
                    // Raising the gate starts channel 2's count again.
                    if ((v & 1) && !Gate()) m_->pit.ch2_start_cycles = NsToPitCycles(m_->clock.Nanos());
                    // Stored after the gate test, which needs the old value, and before Note,
                    // which reads the new one.
                    value = v;
                    Note();
                  }});
}

void SpeakerPort::Note() const {
  const Pit& pit = m_->pit;
  m_->speaker_sound.Note(m_->clock.Nanos(), {value, pit.ch[2].divisor, pit.ch2_start_cycles});
}

}  // namespace platform
