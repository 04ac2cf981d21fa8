/*
 * Models a sound card's DSP on the emulated clock. WriteCommand collects a command byte and its
 * arguments for Execute, whose transfers are copied from the DMA channel into outputs_ and timed
 * in active_. RunUntil ends a transfer and raises the interrupt, while Render plays the same
 * outputs and speaker changes at their own times through the filter. Times passed in must not run
 * backwards, because both queues are kept in time order and only Render empties them.
 */
#include "platform/dsp.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

// Data bytes each command takes after it.
int ArgumentsOf(std::uint8_t command) {
  switch (command) {
    case 0x10:
    case 0x40:
    case 0xE0:
    case 0xE4:
      return 1;
    case 0x14:
    case 0x80:
      return 2;
    default:
      return 0;
  }
}

}  // namespace

void Dsp::WriteReset(std::uint8_t value, std::uint64_t now_ns) {
  if (value & 1) {
    // A repeated high write keeps the first time, so the pulse is measured from its true start.
    if (!in_reset_) reset_from_ns_ = now_ns;
    in_reset_ = true;
    return;
  }
  if (!in_reset_) return;
  in_reset_ = false;
  if (now_ns - reset_from_ns_ >= kMinResetPulseNs) Reset(now_ns);
}

void Dsp::Reset(std::uint64_t now_ns) {
  // Halt parks the rest of a running transfer in paused_, so paused_ has to be cleared after it.
  Halt(now_ns);
  paused_.reset();
  SetSpeaker(false, now_ns);
  answers_.clear();
  args_needed_ = 0;
  irq_due_ns_ = UINT64_MAX;
  time_constant_ = 0;
  Answer(0xAA, now_ns + kResetAnswerNs);
}

void Dsp::Answer(std::uint8_t v, std::uint64_t ready_ns) {
  // Only an empty queue takes a new ready time; a byte added behind others is readable as soon as
  // they have been taken.
  if (answers_.empty()) answer_ready_ns_ = ready_ns;
  answers_.push_back(v);
}

std::uint8_t Dsp::ReadData(std::uint64_t now_ns) {
  if (in_reset_ || answers_.empty() || now_ns < answer_ready_ns_) return 0xFF;
  const std::uint8_t v = answers_.front();
  answers_.pop_front();
  return v;
}

std::uint8_t Dsp::ReadDataAvailable(std::uint64_t now_ns) {
  irq_pending_ = false;
  const bool waiting = !in_reset_ && !answers_.empty() && now_ns >= answer_ready_ns_;
  return waiting ? 0xFF : 0x7F;
}

void Dsp::WriteCommand(std::uint8_t value, std::uint64_t now_ns) {
  if (in_reset_) return;
  // While arguments are owed, a byte is data even if it equals a command.
  if (args_needed_ > 0) {
    args_.push_back(value);
    if (--args_needed_ == 0) Execute(now_ns);
    return;
  }
  command_ = value;
  args_.clear();
  args_needed_ = ArgumentsOf(value);
  if (args_needed_ == 0) Execute(now_ns);
}

void Dsp::SetSpeaker(bool on, std::uint64_t now_ns) {
  if (speaker_ == on) return;
  speaker_ = on;
  speaker_changes_.push_back({now_ns, on});
}

void Dsp::Start(std::uint32_t samples, bool silent, std::uint64_t now_ns) {
  Halt(now_ns);
  paused_.reset();
  Output o{now_ns, now_ns + samples * Period(), Period(), {}};
  if (!silent) {
    // A transfer takes no more than the channel has left: 1000 samples asked of 600 bytes play 600
    // and end early.
    const std::uint32_t n = dma_.masked || !dma_.address ? 0 : std::min(samples, dma_.count);
    if (n == 0) return;  // nothing to read: the transfer never starts
    o.bytes.assign(dma_.address, dma_.address + n);
    dma_.address += n;
    dma_.count -= n;
    o.end_ns = now_ns + n * Period();
    samples = n;
  }
  // The bytes go to outputs_ alone, where Halt finds the unplayed part; active_ keeps just the
  // times and the length.
  outputs_.push_back(o);
  active_ = Transfer{{o.start_ns, o.end_ns, o.period_ns, {}}, samples};
}

void Dsp::Halt(std::uint64_t now_ns) {
  if (!active_) return;
  if (outputs_.empty()) {
    active_.reset();
    return;
  }
  Output& playing = outputs_.back();
  // Whole samples played so far, at most the full length. At 100000 ns a sample, 1000 samples
  // halted after 25.05 ms have 250 done and 750 left to resume.
  const auto done = static_cast<std::uint32_t>(
      std::min<std::uint64_t>(active_->samples, (now_ns - playing.start_ns) / playing.period_ns));
  Transfer rest{{0, 0, playing.period_ns, {}}, active_->samples - done};
  if (!playing.bytes.empty()) rest.out.bytes.assign(playing.bytes.begin() + done, playing.bytes.end());
  playing.end_ns = now_ns;
  active_.reset();
  if (rest.samples > 0) paused_ = std::move(rest);
}

void Dsp::Execute(std::uint64_t now_ns) {
  // The length comes low byte first and is one less than the samples: FFh, 03h means 1024.
  const auto word = [&] { return static_cast<std::uint32_t>(args_[0] | (args_[1] << 8)) + 1u; };
  switch (command_) {
    case 0x14:
      Start(word(), false, now_ns);
      break;
    case 0x40:
      time_constant_ = args_[0];
      break;
    case 0x80:
      Start(word(), true, now_ns);
      break;
    case 0xD0:
      Halt(now_ns);
      break;
    case 0xD4:
      if (paused_) {
        Transfer t = std::move(*paused_);
        paused_.reset();
        // The rest goes on with the period it started with, even if the time constant has changed
        // since.
        Output o{now_ns, now_ns + t.samples * t.out.period_ns, t.out.period_ns, std::move(t.out.bytes)};
        active_ = Transfer{{o.start_ns, o.end_ns, o.period_ns, {}}, t.samples};
        outputs_.push_back(std::move(o));
      }
      break;
    case 0xD1:
      SetSpeaker(true, now_ns);
      break;
    case 0xD3:
      SetSpeaker(false, now_ns);
      break;
    case 0xD8:
      Answer(speaker_ ? 0xFF : 0x00, now_ns);
      break;
    case 0xE0:
      Answer(static_cast<std::uint8_t>(~args_[0]), now_ns);
      break;
    case 0xE1:
      Answer(0x02, now_ns);
      Answer(0x01, now_ns);
      break;
    case 0xF2:
      irq_due_ns_ = now_ns + kIrqDelayNs;
      break;
    default:
      break;  // not on this card
  }
}

std::uint64_t Dsp::NextEventNs() const { return std::min(irq_due_ns_, active_ ? active_->out.end_ns : UINT64_MAX); }

void Dsp::RunUntil(std::uint64_t now_ns) {
  if (irq_due_ns_ <= now_ns) {
    irq_due_ns_ = UINT64_MAX;
    irq_pending_ = true;
    raise_();
  }
  if (active_ && active_->out.end_ns <= now_ns) {
    // Cleared before raise_, so a transfer started from within that call is not wiped out.
    active_.reset();
    irq_pending_ = true;
    raise_();
  }
}

Dsp::Filter::Filter() {
  // A Butterworth low-pass at kFilterHz for the output rate.
  const double w0 = 2 * 3.14159265358979323846 * kFilterHz / kAudioRate;
  const double alpha = std::sin(w0) / (2 * 0.70710678118654752);
  const double a0 = 1 + alpha;
  b0 = (1 - std::cos(w0)) / 2 / a0;
  b1 = (1 - std::cos(w0)) / a0;
  b2 = b0;
  a1 = -2 * std::cos(w0) / a0;
  a2 = (1 - alpha) / a0;
}

double Dsp::Filter::Step(double x) {
  const double y = b0 * x + z1;
  // z1 takes the old z2, so it must be updated first.
  z1 = b1 * x - a1 * y + z2;
  z2 = b2 * x - a2 * y;
  return y;
}

void Dsp::Render(std::uint64_t first, std::size_t count, std::int32_t* mix) {
  std::size_t change = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint64_t t = AudioSampleNs(first + i);
    while (change < speaker_changes_.size() && speaker_changes_[change].time_ns <= t) {
      rendered_speaker_ = speaker_changes_[change++].on;
    }
    while (!outputs_.empty() && outputs_.front().end_ns <= t) outputs_.pop_front();
    // With nothing left to play or switch and the filter settled, the remaining samples would add
    // next to nothing.
    if (outputs_.empty() && change == speaker_changes_.size() && filter_.Quiet()) break;
    double x = 0;
    if (rendered_speaker_ && !outputs_.empty() && outputs_.front().start_ns <= t) {
      const Output& o = outputs_.front();
      const std::uint64_t into = t - o.start_ns;
      const std::size_t k = static_cast<std::size_t>(into / o.period_ns);
      if (k < o.bytes.size()) {
        // The level is interpolated between neighbouring bytes: a quarter of the way from 128 to
        // 138 is 130.5, which less the midpoint 128 and times kGain gives 250.
        const double frac = static_cast<double>(into % o.period_ns) / static_cast<double>(o.period_ns);
        const double a = o.bytes[k];
        const double b = k + 1 < o.bytes.size() ? o.bytes[k + 1] : a;
        x = (a + (b - a) * frac - 128.0) * kGain;
      }
    }
    mix[i] += static_cast<std::int32_t>(std::lround(filter_.Step(x)));
  }
  const std::uint64_t end = AudioSampleNs(first + count);
  // Changes after the last sample but before the next block are applied now, so they can be erased
  // with the rest.
  while (change < speaker_changes_.size() && speaker_changes_[change].time_ns < end) {
    rendered_speaker_ = speaker_changes_[change++].on;
  }
  speaker_changes_.erase(speaker_changes_.begin(), speaker_changes_.begin() + static_cast<std::ptrdiff_t>(change));
  while (!outputs_.empty() && outputs_.front().end_ns <= end) outputs_.pop_front();
}

}  // namespace platform
