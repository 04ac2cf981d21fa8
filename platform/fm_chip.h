// The FM chip: its sound comes from the Nuked OPL3 core; its two timers, the
// timer control register (04h) and the status register are modelled here on
// the emulated clock.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio.h"

class CNemuopl;

namespace platform {

class FmChip final : public AudioSource {
 public:
  // Timer overflows before `timers_from_ns` raise no flag (a chip that answers late).
  explicit FmChip(std::uint64_t timers_from_ns = 0);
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

  void Render(std::uint64_t first, std::size_t count, std::int32_t* mix) override;
  std::size_t PendingWrites() const { return pending_.size(); }
  // True while the chip is known to be silent and its sound is not computed.
  bool Resting() const { return resting_; }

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

  struct Write {
    std::uint64_t sample;
    std::uint8_t reg;
    std::uint8_t value;
  };
  std::unique_ptr<CNemuopl> opl_;
  std::vector<Write> pending_;
  std::array<std::uint8_t, 256> regs_{};
  std::uint8_t address_ = 0;
  bool resting_ = false;
  std::uint64_t quiet_samples_ = 0;  // silent samples in a row
  std::uint64_t timers_from_ns_;
  Timer t1_{kTimer1StepNs};
  Timer t2_{kTimer2StepNs};
};

}  // namespace platform
