#include "platform/timer.h"

#include "platform/machine.h"

namespace platform {

std::uint64_t PitCyclesToNs(std::uint64_t cycles) {
  return (cycles / kPitHz) * 1000000000u + (cycles % kPitHz) * 1000000000u / kPitHz;
}

std::uint64_t NsToPitCycles(std::uint64_t ns) {
  return (ns / 1000000000u) * kPitHz + (ns % 1000000000u) * kPitHz / 1000000000u;
}

std::uint32_t Pit::CountAt(const Channel& c, std::uint64_t cycles) {
  const std::uint32_t n = c.divisor;
  const auto at = static_cast<std::uint32_t>(cycles % n);
  if ((c.mode & 3) != 3) return n - at;  // modes 2 and the others: down by one
  // Mode 3, the square wave: down by two in each half of the period. An odd
  // count loads N - 1 and stays one clock longer in its high half.
  const std::uint32_t high = (n + 1) / 2;
  const std::uint32_t into_half = at < high ? at : at - high;
  return (n & ~1u) - 2 * into_half;
}

std::uint8_t Pit::PortIn(std::uint16_t port, std::uint64_t now_ns) {
  if (port == 0x43) return 0xFF;
  Channel& c = ch[port - 0x40];
  if (!c.latched) {
    const std::uint64_t start = (port == 0x40) ? ch0_period_start_cycles : ch2_start_cycles;
    const std::uint64_t now = NsToPitCycles(now_ns);
    c.latch = static_cast<std::uint16_t>(CountAt(c, now > start ? now - start : 0));
  }
  std::uint8_t v;
  if (c.access == 1) {
    v = static_cast<std::uint8_t>(c.latch);
    c.latched = false;
  } else if (c.access == 2) {
    v = static_cast<std::uint8_t>(c.latch >> 8);
    c.latched = false;
  } else if (!c.read_high) {
    v = static_cast<std::uint8_t>(c.latch);
    c.read_high = true;
  } else {
    v = static_cast<std::uint8_t>(c.latch >> 8);
    c.read_high = false;
    c.latched = false;
  }
  return v;
}

bool Pit::PortOut(std::uint16_t port, std::uint8_t value, std::uint64_t now_ns) {
  if (port == 0x43) {
    const int sel = value >> 6;
    if (sel == 3) return false;  // read-back: not used
    Channel& c = ch[sel];
    const std::uint8_t access = (value >> 4) & 3;
    if (access == 0) {
      PortIn(static_cast<std::uint16_t>(0x40 + sel), now_ns);  // computes the count
      c.latched = true;
      c.read_high = false;
      return false;
    }
    c.access = access;
    c.mode = (value >> 1) & 7;
    c.next_is_high = false;
    c.read_high = false;
    c.control_written = true;
    return false;
  }
  const int n = port - 0x40;
  Channel& c = ch[n];
  std::uint32_t divisor;
  if (c.access == 1) {
    divisor = value;
  } else if (c.access == 2) {
    divisor = static_cast<std::uint32_t>(value) << 8;
  } else if (!c.next_is_high) {
    c.pending_low = value;
    c.next_is_high = true;
    return false;
  } else {
    c.next_is_high = false;
    divisor = c.pending_low | (static_cast<std::uint32_t>(value) << 8);
  }
  const std::uint32_t old = c.divisor;
  c.divisor = divisor == 0 ? 65536 : divisor;
  // After a control word the count starts the counter afresh, as on the chip.
  // Without one the same count leaves the square wave running on (the chip
  // loads it at the end of a half-cycle); a new one starts it afresh.
  if (n == 2 && (c.control_written || c.divisor != old)) ch2_start_cycles = NsToPitCycles(now_ns);
  c.control_written = false;
  return n == 0;
}

void Pit::StartPeriod(std::uint64_t now_ns) {
  ch0_period_start_cycles = NsToPitCycles(now_ns);
  next_tick_ns_ = PitCyclesToNs(ch0_period_start_cycles + ch[0].divisor);
}

void Pit::AttachTo(Machine& m) {
  m_ = &m;
  StartPeriod(m.clock.Nanos());
  m.ports.Attach({0x40, 0x43, [this](std::uint16_t p) { return PortIn(p, m_->clock.Nanos()); },
                  [this](std::uint16_t p, std::uint8_t v) {
                    // A new divisor takes effect with the next period.
                    if (PortOut(p, v, m_->clock.Nanos())) StartPeriod(m_->clock.Nanos());
                    m_->speaker.Note();
                  }});
  m.AddTimedDevice(this);
}

void Pit::RunUntil(std::uint64_t now_ns) {
  if (next_tick_ns_ > now_ns) return;
  ch0_period_start_cycles += ch[0].divisor;
  next_tick_ns_ = PitCyclesToNs(ch0_period_start_cycles + ch[0].divisor);
  m_->pic.Raise(0);
}

std::uint64_t Pit::TickPeriodNs() const { return PitCyclesToNs(ch[0].divisor); }

}  // namespace platform
