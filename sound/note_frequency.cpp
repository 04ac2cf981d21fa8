/*
 * Builds a note's frequency by multiplying up a semitone ratio, rounding at each step to the
 * precision of a 6-byte real, and turns a tempo into a timer divisor.
 */
#include "sound/note_frequency.h"

#include <cstdlib>

#include "sound/real48.h"

namespace sound {

std::uint32_t NoteFrequency(int n) {
  const double semitone = RoundReal48(1.05946309436);
  double power = 1.0;
  for (int i = std::abs(n - 57); i > 0; --i) power = RoundReal48(power * semitone);
  if (n < 57) power = RoundReal48(1.0 / power);
  return static_cast<std::uint32_t>(RoundHalfAway(RoundReal48(440.0 * power)));
}

std::uint32_t TempoDivisor(double tempo) {
  // The negated test also catches NaN; 65535 is the largest divisor that fits in 16 bits.
  if (!(tempo > 1.0)) return 65535;
  const double rate = RoundReal48(RoundReal48(tempo) * RoundReal48(18.2067597467));
  return static_cast<std::uint32_t>(RoundHalfAway(RoundReal48(1193180.0 / rate)));
}

}  // namespace sound
