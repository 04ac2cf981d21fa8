// A WAV file of 16-bit mono samples at the audio output's rate, written as the
// samples come; the header's sizes are filled in when it is closed.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

namespace host {

class WavWriter {
 public:
  // Throws std::runtime_error when the file cannot be made.
  WavWriter(const std::string& path, int rate);
  ~WavWriter();
  WavWriter(const WavWriter&) = delete;
  WavWriter& operator=(const WavWriter&) = delete;

  void Append(const std::int16_t* samples, std::size_t n);
  // Fills in the sizes; the destructor does it too.
  void Close();
  std::uint64_t Samples() const { return samples_; }

 private:
  struct Closer {
    void operator()(std::FILE* f) const { std::fclose(f); }
  };
  std::unique_ptr<std::FILE, Closer> file_;
  std::uint64_t samples_ = 0;
  int rate_;
};

}  // namespace host
