// The card's digital sound processor: reset, the read and write ports, its
// commands, single-cycle 8-bit output from a DMA channel, and its samples as a
// sound source on the emulated clock.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "platform/audio.h"
#include "platform/dma.h"

namespace platform {

class Dsp final : public AudioSource {
 public:
  // `raise` requests the card's interrupt line.
  Dsp(DmaChannel& dma, std::function<void()> raise) : dma_(dma), raise_(std::move(raise)) {}

  static constexpr std::uint64_t kMinResetPulseNs = 3000;  // a shorter pulse is not seen
  static constexpr std::uint64_t kResetAnswerNs = 100000;  // AAh after the reset pulse ends
  static constexpr std::uint64_t kIrqDelayNs = 10000;      // command F2h to the interrupt
  static constexpr std::int32_t kGain = 100;               // per step of an 8-bit sample
  static constexpr double kFilterHz = 6000;                // the card's output filter

  // Bit 0 high, then low again at least kMinResetPulseNs later, resets the DSP.
  void WriteReset(std::uint8_t value, std::uint64_t now_ns);
  void WriteCommand(std::uint8_t value, std::uint64_t now_ns);
  // The first byte the DSP has queued, once it is ready; FFh when none waits.
  std::uint8_t ReadData(std::uint64_t now_ns);
  std::uint8_t ReadWriteStatus() const { return 0x7F; }  // always ready for a byte
  // Bit 7: a byte waits. Reading it acknowledges the interrupt.
  std::uint8_t ReadDataAvailable(std::uint64_t now_ns);

  std::uint64_t NextEventNs() const;
  void RunUntil(std::uint64_t now_ns);

  void Render(std::uint64_t first, std::size_t count, std::int32_t* mix) override;

  bool SpeakerOn() const { return speaker_; }
  bool Transferring() const { return active_.has_value(); }
  bool IrqPending() const { return irq_pending_; }
  std::uint8_t TimeConstant() const { return time_constant_; }

 private:
  struct Output {
    std::uint64_t start_ns;
    std::uint64_t end_ns;
    std::uint64_t period_ns;
    std::vector<std::uint8_t> bytes;  // empty: silence
  };
  struct Transfer {
    Output out;
    std::uint32_t samples;  // whole length (bytes or silent samples)
  };
  void Execute(std::uint64_t now_ns);
  void Start(std::uint32_t samples, bool silent, std::uint64_t now_ns);
  void Halt(std::uint64_t now_ns);
  void Reset(std::uint64_t now_ns);
  void Answer(std::uint8_t v, std::uint64_t ready_ns);
  void SetSpeaker(bool on, std::uint64_t now_ns);
  std::uint64_t Period() const { return (256u - time_constant_) * 1000u; }

  DmaChannel& dma_;
  std::function<void()> raise_;

  bool in_reset_ = false;
  std::uint64_t reset_from_ns_ = 0;
  std::deque<std::uint8_t> answers_;
  std::uint64_t answer_ready_ns_ = 0;

  std::uint8_t command_ = 0;
  int args_needed_ = 0;
  std::vector<std::uint8_t> args_;

  std::uint8_t time_constant_ = 0;
  bool speaker_ = false;
  bool irq_pending_ = false;
  std::uint64_t irq_due_ns_ = UINT64_MAX;

  std::optional<Transfer> active_;
  std::optional<Transfer> paused_;

  // What the converter plays, in time order.
  std::deque<Output> outputs_;
  struct SpeakerChange {
    std::uint64_t time_ns;
    bool on;
  };
  std::vector<SpeakerChange> speaker_changes_;
  bool rendered_speaker_ = false;

  // Two-pole low-pass after the converter, so its steps do not ring as images.
  struct Filter {
    Filter();
    double Step(double x);
    bool Quiet() const { return z1 > -0.5 && z1 < 0.5 && z2 > -0.5 && z2 < 0.5; }
    double b0, b1, b2, a1, a2;
    double z1 = 0, z2 = 0;
  };
  Filter filter_;
};

}  // namespace platform
