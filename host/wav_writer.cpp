/*
 * Writes 16-bit mono samples to a WAV file whose length is unknown until the end. The constructor
 * puts down a header with zero sizes, Append adds samples behind it, and Finish goes back to
 * overwrite the header with the real sizes. Each write passes through Wrote, which keeps the first
 * error, so a failure in Append surfaces later in Close.
 */
#include "host/wav_writer.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace host {
namespace {

void Put32(std::uint8_t* p, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

std::array<std::uint8_t, 44> Header(int rate, std::uint64_t samples) {
  std::array<std::uint8_t, 44> h{'R', 'I', 'F', 'F', 0,  0, 0,   0,   'W', 'A', 'V', 'E', 'f', 'm', 't',
                                 ' ', 16,  0,   0,   0,  1, 0,   1,   0,   0,   0,   0,   0,   0,   0,
                                 0,   0,   2,   0,   16, 0, 'd', 'a', 't', 'a', 0,   0,   0,   0};
  // The cap leaves room for the 36 added below, so neither size wraps in 32 bits. 1000 samples
  // give 2000 data bytes and a RIFF size of 2036.
  const auto data = static_cast<std::uint32_t>(std::min<std::uint64_t>(samples * 2, 0xFFFFFFFFu - 36));
  Put32(&h[4], 36 + data);
  Put32(&h[24], static_cast<std::uint32_t>(rate));
  Put32(&h[28], static_cast<std::uint32_t>(rate * 2));
  Put32(&h[40], data);
  return h;
}

}  // namespace

WavWriter::WavWriter(const std::string& path, int rate)
    : path_(path), file_(std::fopen(path.c_str(), "wb")), rate_(rate) {
  if (!file_) throw std::runtime_error("cannot write " + path + ": " + std::strerror(errno));
  const auto h = Header(rate_, 0);
  Wrote(std::fwrite(h.data(), 1, h.size(), file_.get()) == h.size());
}

WavWriter::~WavWriter() { Finish(); }

bool WavWriter::Wrote(bool ok) {
  // A failure that left errno at zero becomes EIO, since zero in error_ means no failure.
  if (!ok && error_ == 0) error_ = errno ? errno : EIO;
  return ok;
}

void WavWriter::Append(const std::int16_t* samples, std::size_t n) {
  samples_ += n;
  if (!file_ || error_ != 0) return;
  std::array<std::uint8_t, 2048> buf;
  std::size_t done = 0;
  while (done < n) {
    const std::size_t k = std::min(n - done, buf.size() / 2);
    for (std::size_t i = 0; i < k; ++i) {
      // Bytes are split by hand, low one first, so the file is little-endian on any host.
      const auto v = static_cast<std::uint16_t>(samples[done + i]);
      buf[2 * i] = static_cast<std::uint8_t>(v);
      buf[2 * i + 1] = static_cast<std::uint8_t>(v >> 8);
    }
    if (!Wrote(std::fwrite(buf.data(), 1, 2 * k, file_.get()) == 2 * k)) return;
    done += k;
  }
}

bool WavWriter::Finish() {
  // Already closed: a second call, as from the destructor after Close, only repeats the result.
  if (!file_) return error_ == 0;
  const auto h = Header(rate_, samples_);
  Wrote(std::fseek(file_.get(), 0, SEEK_SET) == 0);
  Wrote(std::fwrite(h.data(), 1, h.size(), file_.get()) == h.size());
  // release() gives up ownership first, so Closer cannot close the file again. The result of
  // fclose counts because buffered data may fail to reach the disk only here.
  Wrote(std::fclose(file_.release()) == 0);
  return error_ == 0;
}

void WavWriter::Close() {
  if (!Finish()) throw std::runtime_error("cannot write " + path_ + ": " + std::strerror(error_));
}

}  // namespace host
