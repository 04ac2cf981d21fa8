/*
 * Turns video memory and the DAC into a picture on disk. WriteShot builds RGB bytes with ScreenRgb
 * and passes them to WritePng, whose path form opens the file and leaves the libpng work to the
 * stream form. WriteDump skips the conversion and writes the raw bytes.
 */
#include "host/capture.h"

#include <png.h>

#include <cstdio>
#include <memory>
#include <stdexcept>

namespace host {

std::array<std::uint8_t, 768> Dac8(const platform::DacTable& dac) {
  std::array<std::uint8_t, 768> out{};
  for (std::size_t i = 0; i < out.size(); ++i) {
    const unsigned v = dac[i] & 0x3Fu;
    // Repeating the top two bits at the bottom stretches 0-63 over the full 0-255: 63 gives 252 |
    // 3 = 255, and 32 gives 128 | 2 = 130.
    out[i] = static_cast<std::uint8_t>((v << 2) | (v >> 4));
  }
  return out;
}

std::vector<std::uint8_t> ScreenRgb(const platform::Vga& vga) {
  const auto pal = Dac8(vga.dac);
  std::vector<std::uint8_t> rgb(std::size_t{platform::kScreenWidth} * platform::kScreenHeight * 3);
  for (std::size_t i = 0; i < std::size_t{platform::kScreenWidth} * platform::kScreenHeight; ++i) {
    // Three components per colour, so colour 5 starts at palette byte 15.
    const std::size_t c = vga.memory[i] * 3u;
    rgb[i * 3] = pal[c];
    rgb[i * 3 + 1] = pal[c + 1];
    rgb[i * 3 + 2] = pal[c + 2];
  }
  return rgb;
}

namespace {
struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
}  // namespace

void WritePng(const std::string& path, const std::vector<std::uint8_t>& rgb, int width, int height) {
  std::unique_ptr<std::FILE, FileCloser> f(std::fopen(path.c_str(), "wb"));
  if (!f) throw std::runtime_error("cannot write " + path);
  WritePng(f.get(), path, rgb, width, height);
}

// The stream stays open on return and on a throw; closing it is the caller's part.
void WritePng(std::FILE* f, const std::string& path, const std::vector<std::uint8_t>& rgb, int width, int height) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info) {
    png_destroy_write_struct(&png, &info);
    throw std::runtime_error("libpng failed");
  }
  // With no error handler given, libpng reports a failure by jumping back to here, so this must
  // come before the first call that writes.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    throw std::runtime_error("cannot write " + path);
  }
  png_init_io(png, f);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGB,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < height; ++y) {
    // Rows are packed without padding: at width 320, row 2 starts at byte 1920.
    png_write_row(png, rgb.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width) * 3);
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
}

void WriteShot(const std::string& path, const platform::Vga& vga) {
  WritePng(path, ScreenRgb(vga), platform::kScreenWidth, platform::kScreenHeight);
}

void WriteDump(const std::string& path, const platform::Vga& vga) {
  std::unique_ptr<std::FILE, FileCloser> f(std::fopen(path.c_str(), "wb"));
  if (!f) throw std::runtime_error("cannot write " + path);
  const std::size_t n = std::size_t{platform::kScreenWidth} * platform::kScreenHeight;
  if (std::fwrite(vga.memory.data(), 1, n, f.get()) != n ||
      std::fwrite(vga.dac.data(), 1, vga.dac.size(), f.get()) != vga.dac.size()) {
    throw std::runtime_error("cannot write " + path);
  }
}

}  // namespace host
