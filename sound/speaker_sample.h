// 1-bit samples on the PC speaker: the data line of port 61h driven directly
// with interrupts off, eight samples a byte from bit 0 up, at 1800 samples a
// timer tick (about 32 770 a second); the BIOS clock is corrected afterwards.
#pragma once

#include <cstdint>
#include <string>

namespace sound {

struct TSample {
  const std::uint8_t* Data = nullptr;
  std::uint16_t Size = 0;
};

// Passes of the polling loop during one timer tick, from the last measurement.
// Each pass is one read of the BIOS tick byte (platform::kMemoryPollNs, 1 us on
// the emulated clock), so at the normal tick rate it comes to about 54 900.
inline std::int32_t TickLoops = 0;
// Added to the measured count before the speed class is chosen.
inline std::int32_t SampleSpeedAdjust = 0;

inline constexpr std::uint32_t kBytesPerTick = 225;
inline constexpr std::uint32_t kSamplesPerTick = 8 * kBytesPerTick;

// The whole file in a new heap block (free it with platform::FreeMem(p, size)),
// or nil with size 0. A file that is missing, empty or unreadable is reported
// as damaged; a heap too full for it is not.
std::uint8_t* LoadSample(const std::string& name, std::uint16_t& size);
// Counts polls of the BIOS tick byte over one whole tick; returns the low word.
std::uint16_t MeasureTickLoops();
void PlaySample(const TSample& s);
// Puts the ticks of `size` bytes (one per 225) on the BIOS clock, past midnight if need be.
void CorrectBiosClock(std::uint16_t size);

// The wait after each sample step, by the measured count. The emulated CPU
// runs every class at the target rate, so the class shows only in these numbers.
enum class SpeedClass { kNone, kNops23, kNops27, kNops47, kCountedLoop };
SpeedClass SpeedClassOf(std::int32_t count);
// No-op instructions (or loop passes) the class waits after each step.
int WaitOf(std::int32_t count);

// The main program's way of playing a sample file.
void PlaySampleFile(const std::string& name);

}  // namespace sound
