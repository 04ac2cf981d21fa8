/*
 * Starts a square wave by loading timer channel 2 and then setting the speaker bits, and stops it
 * by clearing them; the other bits of port 61h are kept.
 */
#include "sound/speaker_tone.h"

#include "platform/ports.h"

namespace sound {

void SpeakerToneOn(std::uint32_t hz) {
  // Zero would divide by zero in SpeakerDivisor; a tone already sounding goes on.
  if (hz == 0) return;
  const std::uint32_t divisor = SpeakerDivisor(hz);
  platform::OutPort(0x43, 0xB6);
  platform::OutPort(0x42, static_cast<std::uint8_t>(divisor));
  platform::OutPort(0x42, static_cast<std::uint8_t>(divisor >> 8));
  platform::OutPort(0x61, static_cast<std::uint8_t>(platform::InPort(0x61) | 0x03));
}

void SpeakerToneOff() { platform::OutPort(0x61, static_cast<std::uint8_t>(platform::InPort(0x61) & 0xFC)); }

}  // namespace sound
