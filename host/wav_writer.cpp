#include "host/wav_writer.h"

#include <algorithm>
#include <array>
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
  const auto data = static_cast<std::uint32_t>(std::min<std::uint64_t>(samples * 2, 0xFFFFFFFFu - 36));
  Put32(&h[4], 36 + data);
  Put32(&h[24], static_cast<std::uint32_t>(rate));
  Put32(&h[28], static_cast<std::uint32_t>(rate * 2));
  Put32(&h[40], data);
  return h;
}

}  // namespace

WavWriter::WavWriter(const std::string& path, int rate) : file_(std::fopen(path.c_str(), "wb")), rate_(rate) {
  if (!file_) throw std::runtime_error("cannot write " + path);
  const auto h = Header(rate_, 0);
  std::fwrite(h.data(), 1, h.size(), file_.get());
}

WavWriter::~WavWriter() { Close(); }

void WavWriter::Append(const std::int16_t* samples, std::size_t n) {
  if (!file_) return;
  std::array<std::uint8_t, 2048> buf;
  std::size_t done = 0;
  while (done < n) {
    const std::size_t k = std::min(n - done, buf.size() / 2);
    for (std::size_t i = 0; i < k; ++i) {
      const auto v = static_cast<std::uint16_t>(samples[done + i]);
      buf[2 * i] = static_cast<std::uint8_t>(v);
      buf[2 * i + 1] = static_cast<std::uint8_t>(v >> 8);
    }
    std::fwrite(buf.data(), 1, 2 * k, file_.get());
    done += k;
  }
  samples_ += n;
}

void WavWriter::Close() {
  if (!file_) return;
  const auto h = Header(rate_, samples_);
  std::fseek(file_.get(), 0, SEEK_SET);
  std::fwrite(h.data(), 1, h.size(), file_.get());
  file_.reset();
}

}  // namespace host
