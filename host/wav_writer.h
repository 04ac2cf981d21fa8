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
  // Fills in the sizes; throws std::runtime_error naming the file when any
  // write to it failed. The destructor closes it too, without the throw.
  void Close();
  std::uint64_t Samples() const { return samples_; }

 private:
  struct Closer {
    void operator()(std::FILE* f) const { std::fclose(f); }
  };
  // Notes the first failed write; false when it failed.
  bool Wrote(bool ok);
  // Writes the header, closes the file; false when any write failed.
  bool Finish();
  std::string path_;
  std::unique_ptr<std::FILE, Closer> file_;
  std::uint64_t samples_ = 0;
  int rate_;
  int error_ = 0;  // errno of the first failed write
};

}  // namespace host
