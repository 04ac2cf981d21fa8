/*
 * Plays 1-bit samples by switching the speaker's data line at fixed moments on the emulated clock.
 * PlaySampleFile loads the file into a heap block, clears the speed adjustment and hands the block
 * to PlaySample, which measures the tick, shuts interrupts off for the whole sample and then adds
 * the lost ticks to the BIOS clock. The measured count chooses how port 61h is treated; it does
 * not change the playing rate.
 */
#include "sound/speaker_sample.h"

#include "platform/bios_data.h"
#include "platform/damaged_files.h"
#include "platform/dos.h"
#include "platform/heap.h"
#include "platform/interrupts.h"
#include "platform/machine.h"
#include "platform/ports.h"
#include "platform/power_on.h"
#include "platform/timer.h"
#include "platform/whole_file.h"

namespace sound {
namespace {

const platform::PowerOnValues kPowerOn(3, "sound/speaker_sample", TickLoops, SampleSpeedAdjust);

// Emulated time of sample step `k` after the first: the target rate, whatever
// the speed class (each class's wait is what brings its CPU to this rate).
std::uint64_t StepNs(std::uint64_t k) {
  // About 30.5 microseconds a step. Each time is worked out from k rather than by adding steps up,
  // so rounding errors do not pile up over a long sample.
  constexpr double kNsPerStep = 65536.0 * 1e9 / (double{kSamplesPerTick} * platform::kPitHz);
  return static_cast<std::uint64_t>(static_cast<double>(k) * kNsPerStep + 0.5);
}

}  // namespace

void CorrectBiosClock(std::uint16_t size) {
  std::uint32_t count = platform::BiosTickCount() + size / kBytesPerTick;
  // 1800B0h ticks make a day. A count of 1800A0h plus 7200 bytes (32 ticks) gives 1800C0h, which
  // becomes 10h with the midnight flag raised by one.
  if ((count >> 16) == 0x18 && (count & 0xFFFF) >= 0xB0) {
    count = (count & 0xFFFF) - 0xB0;
    platform::SetBiosMidnightFlag(static_cast<std::uint8_t>(platform::BiosMidnightFlag() + 1));
  }
  platform::SetBiosTickCount(count);
}

std::uint8_t* LoadSample(const std::string& name, std::uint16_t& size) {
  size = 0;
  platform::File f;
  // Beyond 65535 bytes the size does not fit its word; beyond one heap block
  // the block cannot be had.
  const auto length = platform::OpenWholeFile(f, name, [](std::int32_t n) -> const char* {
    return n > static_cast<std::int32_t>(platform::kMaxHeapBlock) ? "is larger than one heap block" : nullptr;
  });
  if (!length) return nullptr;
  platform::HeapBlock block(*length);
  // An empty file goes on even without a block, so that it reaches the report below; a full heap
  // ends here without a report.
  if (!block && *length > 0) {
    platform::CloseUnread(f);
    return nullptr;
  }
  const platform::ReadEnd end = platform::ReadWholeAndClose(f, block.Data(), *length);
  if (!end.ReadWhole()) {
    platform::ReportReadFault(name, end.read_error);
    return nullptr;
  }
  if (end.close_error != 0) {
    platform::ReportDamagedFile(name, "cannot be closed");
    return nullptr;
  }
  if (*length == 0) platform::ReportDamagedFile(name, "is empty");
  size = *length;
  return block.Release();
}

std::uint16_t MeasureTickLoops() {
  const std::uint8_t start = platform::BiosTickByte();
  // Waits for a tick to begin, so that the count below covers a whole one. The tick byte must be
  // advancing, so this cannot run with interrupts off.
  while (platform::BiosTickByte() == start) {
  }
  const std::uint8_t now = platform::BiosTickByte();
  std::int32_t count = 0;
  while (platform::BiosTickByte() == now) ++count;
  TickLoops = count;
  // Only TickLoops keeps the full count: 70000 passes return 4464.
  return static_cast<std::uint16_t>(count);
}

SpeedClass SpeedClassOf(std::int32_t count) {
  if (count < 4500) return SpeedClass::kNone;
  if (count < 8000) return SpeedClass::kNops23;
  if (count < 8700) return SpeedClass::kNops27;
  if (count < 9900) return SpeedClass::kNops47;
  return SpeedClass::kCountedLoop;
}

int WaitOf(std::int32_t count) {
  switch (SpeedClassOf(count)) {
    case SpeedClass::kNone:
      return 0;
    case SpeedClass::kNops23:
      return 23;
    case SpeedClass::kNops27:
      return 27;
    case SpeedClass::kNops47:
      return 47;
    case SpeedClass::kCountedLoop:
      break;
  }
  int passes = 0;
  // One pass for each 5 in count / 256, plus one: 54900 gives 214, hence 43 passes.
  for (std::int32_t v = count / 256; v >= 0; v -= 5) ++passes;
  return passes;
}

void PlaySample(const TSample& s) {
  if (s.Size == 0 || s.Data == nullptr) return;
  MeasureTickLoops();
  const std::int32_t count = TickLoops + SampleSpeedAdjust;
  platform::DisableInterrupts();
  const std::uint8_t remembered = platform::InPort(0x61);
  // Below 65536 the other bits of port 61h are written as 0, during the sample and after it; from
  // 65536 up they are kept and the port is restored at the end.
  const std::uint8_t others = count >= 65536 ? static_cast<std::uint8_t>(remembered & 0xFC) : 0;
  platform::Machine& m = platform::Machine::Current();
  const std::uint64_t start = m.clock.Nanos();
  std::uint64_t step = 0;
  for (std::uint32_t i = 0; i < s.Size; ++i) {
    const std::uint8_t byte = s.Data[i];
    for (int bit = 0; bit < 8; ++bit) {
      platform::OutPort(0x61, static_cast<std::uint8_t>(others | (((byte >> bit) & 1) << 1)));
      m.AdvanceTo(start + StepNs(++step));
    }
  }
  platform::OutPort(0x61, count >= 65536 ? remembered : std::uint8_t{0});
  // Done before interrupts come back, so no tick can fall between reading the count and writing
  // it.
  CorrectBiosClock(s.Size);
  platform::EnableInterrupts();
}

void PlaySampleFile(const std::string& name) {
  MeasureTickLoops();
  std::uint16_t size = 0;
  std::uint8_t* data = LoadSample(name, size);
  if (!data) return;
  const platform::HeapBlock block = platform::HeapBlock::Adopt(data, size);
  SampleSpeedAdjust = 0;
  PlaySample(TSample{block.Data(), size});
}

}  // namespace sound
