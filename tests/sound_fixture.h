// A machine for the sound modules' tests, their shared state reset around it.
#pragma once

#include <gtest/gtest.h>

#include <optional>

#include "sound/sound_state.h"
#include "tests/test_machine.h"

namespace testing_support {

inline platform::MachineConfig WithCard(std::uint16_t port = 0x220, int irq = 7, std::uint64_t fm_delay_ms = 0) {
  platform::MachineConfig cfg;
  cfg.sound_card.port = port;
  cfg.sound_card.irq = irq;
  // Milliseconds become nanoseconds in 64-bit arithmetic: 2 gives 2000000, and the default 0 stays
  // 0.
  cfg.sound_card.fm_timer_delay_ns = fm_delay_ms * 1000000u;
  return cfg;
}

inline platform::MachineConfig WithoutCard() {
  platform::MachineConfig cfg;
  cfg.sound_card.present = false;
  return cfg;
}

class SoundTest : public ::testing::Test {
 protected:
  void TearDown() override { tm_.reset(); }
  // The reference points into tm_, so it is good only until the next Start or the end of the test.
  // A test may call Start again to go on with another configuration.
  platform::Machine& Start(platform::MachineConfig cfg) {
    tm_.reset();
    tm_.emplace(std::move(cfg));
    return tm_->machine();
  }
  std::optional<TestMachine> tm_;
};

}  // namespace testing_support
