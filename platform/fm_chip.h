// The FM chip: its sound comes from the Nuked OPL3 core; its two timers, the
// timer control register (04h) and the status register are modelled here on
// the emulated clock.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio.h"

struct _opl3_chip;

namespace platform {

class FmChip final : public AudioSource {
 public:
  // Timer overflows before `timers_from_ns` raise no flag (a chip that answers
  // late). With `rests`, a silent chip is not clocked (see Render).
  explicit FmChip(std::uint64_t timers_from_ns = 0, bool rests = true);
  ~FmChip() override;
  FmChip(const FmChip&) = delete;
  FmChip& operator=(const FmChip&) = delete;

  static constexpr std::uint64_t kTimer1StepNs = 80000;
  static constexpr std::uint64_t kTimer2StepNs = 320000;

  std::uint8_t ReadStatus(std::uint64_t now_ns);
  void WriteAddress(std::uint8_t reg) { address_ = reg; }
  void WriteData(std::uint8_t value, std::uint64_t now_ns);
  // The value last written to a register.
  std::uint8_t Register(std::uint8_t reg) const { return regs_[reg]; }

  // The chip is silent while every operator is keyed off with its envelope
  // fully decayed: its output is then exactly zero. A silent chip with no
  // timer running and no write in the core's queue rests: it is not clocked
  // until a write or a timer start, and on waking its free-running counters
  // are moved on to where clocking would have left them.
  void Render(std::uint64_t first, std::size_t count, std::int32_t* mix) override;
  // Nobody listens: the writes reach the core, no sound is computed.
  void Skip(std::uint64_t first, std::size_t count) override;
  std::size_t PendingWrites() const { return pending_.size(); }
  bool Resting() const { return resting_; }
  bool Silent() const;

 private:
  struct Timer {
    std::uint64_t step_ns;
    bool running = false;
    bool masked = false;
    bool flag = false;
    std::uint64_t next_overflow_ns = 0;
  };
  void CatchUp(Timer& t, std::uint8_t count, std::uint64_t now_ns) const;
  void WriteControl(std::uint8_t value, std::uint64_t now_ns);
  bool MayRest() const;
  void Wake();

  struct Write {
    std::uint64_t sample;
    std::uint8_t reg;
    std::uint8_t value;
  };
  struct CoreDeleter {
    void operator()(_opl3_chip* c) const;
  };
  std::unique_ptr<_opl3_chip, CoreDeleter> core_;
  std::vector<Write> pending_;
  std::array<std::uint8_t, 256> regs_{};
  std::uint8_t address_ = 0;
  bool rests_;
  bool resting_ = false;
  bool muted_ = true;               // silent at the last check
  std::uint64_t rest_samples_ = 0;  // output samples not clocked in this rest
  std::uint64_t timers_from_ns_;
  Timer t1_{kTimer1StepNs};
  Timer t2_{kTimer2StepNs};
};

}  // namespace platform
