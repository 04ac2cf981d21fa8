/*
 * Keeps screens on disk as palette PNGs with a text index of names and digests, and tells how a
 * new walk differs from them. WriteGolden fills that store; CompareWithGolden reads the index,
 * checks each kept PNG against its digest there, then matches the new screens by name. The digest
 * decides whether a screen differs, and the PNGs serve to show where. This needs a screen to come
 * through WriteScreenPng and ReadScreenPng unchanged, since the digest is taken again from the
 * picture read back.
 */
#include "tests/golden_files.h"

#include <png.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <stdexcept>

#include "atlas/walker.h"
#include "host/capture.h"

namespace testing_support {
namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 200;

// unique_ptr calls this only for a pointer that is not null, so a failed fopen never reaches
// fclose.
struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

struct Kept {
  std::string name, digest;
};

// Takes the first two words of a line as name and digest, and drops blank lines, lines starting
// with # and lines with fewer than two words. A file that cannot be opened gives an empty list,
// which CompareWithGolden reports as a missing index.
std::vector<Kept> ReadIndex(const std::filesystem::path& p) {
  std::vector<Kept> out;
  std::ifstream in(p);
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream ls(line);
    Kept k;
    if (ls >> k.name >> k.digest) out.push_back(k);
  }
  return out;
}

// The colour a pixel shows, as the PNG of a shot has it.
std::array<std::uint8_t, 3> ColourAt(const GoldenScreen& s, const std::array<std::uint8_t, 768>& pal, std::size_t i) {
  const std::size_t c = s.vram[i] * 3u;
  return {pal[c], pal[c + 1], pal[c + 2]};
}

}  // namespace

// The name takes no part, so the same picture under two names has the same digest. Zero padding
// keeps the text at 16 digits, as the index is compared as text.
std::string DigestOf(const GoldenScreen& s) {
  atlas::Shot shot;
  std::copy_n(s.vram.begin(), std::min(s.vram.size(), shot.vram.size()), shot.vram.begin());
  shot.dac = s.dac;
  char buf[20];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(atlas::Digest(shot)));
  return buf;
}

void WriteScreenPng(const std::filesystem::path& path, const GoldenScreen& s) {
  FilePtr f(std::fopen(path.c_str(), "wb"));
  if (!f) throw std::runtime_error("cannot write " + path.string());
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // libpng reports an error by jumping back to setjmp, which then returns non-zero, so failures in
  // the calls below end in this branch too. The null checks come first because png_jmpbuf needs a
  // valid png.
  if (!png || !info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    throw std::runtime_error("cannot write " + path.string());
  }
  png_init_io(png, f.get());
  png_set_compression_level(png, 9);
  png_set_IHDR(png, info, kWidth, kHeight, 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  const auto pal = host::Dac8(s.dac);
  std::array<png_color, 256> colours{};
  for (std::size_t i = 0; i < colours.size(); ++i) colours[i] = {pal[i * 3], pal[i * 3 + 1], pal[i * 3 + 2]};
  png_set_PLTE(png, info, colours.data(), static_cast<int>(colours.size()));
  png_write_info(png, info);
  // One byte a pixel: row 199 starts at byte 63680 and ends with the last of the 64000.
  for (int y = 0; y < kHeight; ++y) png_write_row(png, s.vram.data() + static_cast<std::size_t>(y) * kWidth);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
}

std::optional<GoldenScreen> ReadScreenPng(const std::filesystem::path& path) {
  FilePtr f(std::fopen(path.c_str(), "rb"));
  if (!f) return std::nullopt;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info || setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return std::nullopt;
  }
  png_init_io(png, f.get());
  png_read_info(png, info);
  png_colorp colours = nullptr;
  int count = 0;
  // Rows are read straight into vram, so the size, one byte a pixel and the single pass of a
  // picture without interlacing must be sure before the first row. The DAC needs all 256 palette
  // entries.
  const bool fits = png_get_image_width(png, info) == kWidth && png_get_image_height(png, info) == kHeight &&
                    png_get_color_type(png, info) == PNG_COLOR_TYPE_PALETTE && png_get_bit_depth(png, info) == 8 &&
                    png_get_interlace_type(png, info) == PNG_INTERLACE_NONE &&
                    png_get_PLTE(png, info, &colours, &count) != 0 && count == 256;
  if (!fits) {
    png_destroy_read_struct(&png, &info, nullptr);
    return std::nullopt;
  }
  GoldenScreen s;
  for (int i = 0; i < count; ++i) {
    // The 8-bit value of a 6-bit one keeps it in its top bits.
    s.dac[static_cast<std::size_t>(i) * 3] = static_cast<std::uint8_t>(colours[i].red >> 2);
    s.dac[static_cast<std::size_t>(i) * 3 + 1] = static_cast<std::uint8_t>(colours[i].green >> 2);
    s.dac[static_cast<std::size_t>(i) * 3 + 2] = static_cast<std::uint8_t>(colours[i].blue >> 2);
  }
  for (int y = 0; y < kHeight; ++y) png_read_row(png, s.vram.data() + static_cast<std::size_t>(y) * kWidth, nullptr);
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  return s;
}

void WriteDifferencePng(const std::filesystem::path& path, const GoldenScreen& expected, const GoldenScreen& actual) {
  const auto want = host::Dac8(expected.dac);
  const auto got = host::Dac8(actual.dac);
  std::vector<std::uint8_t> rgb(std::size_t{kWidth} * kHeight * 3);
  for (std::size_t i = 0; i < std::size_t{kWidth} * kHeight; ++i) {
    const auto a = ColourAt(actual, got, i);
    std::array<std::uint8_t, 3> out{255, 0, 255};
    // Colours are compared, not indices, so two indices that show the same colour count as equal.
    if (a == ColourAt(expected, want, i)) {
      // Dividing by 6 instead of 3 halves the brightness: white gives 765 / 6 = 127, which lets
      // the magenta stand out.
      const auto grey = static_cast<std::uint8_t>((a[0] + a[1] + a[2]) / 6);
      out = {grey, grey, grey};
    }
    std::copy(out.begin(), out.end(), rgb.begin() + static_cast<std::ptrdiff_t>(i * 3));
  }
  host::WritePng(path.string(), rgb, kWidth, kHeight);
}

void WriteGolden(const GoldenPlace& place, const std::string& heading, const std::vector<GoldenScreen>& screens) {
  // Clears pictures of screens no longer taken. This comes before the index is opened, so an index
  // inside the directory is not deleted after it is written.
  std::filesystem::remove_all(place.dir);
  std::filesystem::create_directories(place.dir);
  std::ofstream index(place.index);
  index << "# " << heading << "\n";
  for (const GoldenScreen& s : screens) {
    index << s.name << " " << DigestOf(s) << "\n";
    WriteScreenPng(place.dir / (s.name + ".png"), s);
  }
}

std::vector<std::string> CompareWithGolden(const GoldenPlace& place, const std::vector<GoldenScreen>& now,
                                           const std::filesystem::path& out) {
  const std::vector<Kept> kept = ReadIndex(place.index);
  if (kept.empty()) return {place.index.string() + " is missing: write it with ANATOMY_UPDATE_GOLDEN=1"};
  std::vector<std::string> faults;
  std::map<std::string, std::string> digests;
  std::map<std::string, GoldenScreen> pictures;
  for (const Kept& k : kept) {
    digests[k.name] = k.digest;
    const auto s = ReadScreenPng(place.dir / (k.name + ".png"));
    // An unusable picture is a fault of its own, but its digest stays in the comparison; only the
    // expected and difference pictures are then left out.
    if (!s || DigestOf(*s) != k.digest) {
      faults.push_back(k.name + ": " + (place.dir / (k.name + ".png")).string() + " is missing or not the screen " +
                       place.index.filename().string() + " names");
    } else {
      pictures[k.name] = *s;
    }
  }
  std::filesystem::create_directories(out);
  std::map<std::string, bool> taken;
  for (const GoldenScreen& s : now) {
    taken[s.name] = true;
    const auto d = digests.find(s.name);
    if (d == digests.end()) {
      WriteScreenPng(out / (s.name + ".actual.png"), s);
      faults.push_back(s.name + ": a new screen; see " + (out / (s.name + ".actual.png")).string());
      continue;
    }
    if (d->second == DigestOf(s)) continue;
    WriteScreenPng(out / (s.name + ".actual.png"), s);
    const auto p = pictures.find(s.name);
    if (p == pictures.end()) {
      faults.push_back(s.name + " differs; see " + (out / (s.name + ".actual.png")).string());
      continue;
    }
    WriteScreenPng(out / (s.name + ".expected.png"), p->second);
    WriteDifferencePng(out / (s.name + ".difference.png"), p->second, s);
    std::size_t pixels = 0;
    // Counts differing indices, while the difference picture compares colours: a change of the
    // palette alone gives 0 pixels here yet can show magenta there.
    for (std::size_t i = 0; i < s.vram.size(); ++i) pixels += s.vram[i] != p->second.vram[i];
    faults.push_back(s.name + " differs (" + std::to_string(pixels) + " pixels" +
                     (s.dac == p->second.dac ? "" : ", and the palette") + "); see " +
                     (out / (s.name + ".{expected,actual,difference}.png")).string());
  }
  for (const Kept& k : kept) {
    if (!taken.count(k.name)) faults.push_back(k.name + ": kept, but no longer on the walk");
  }
  // Passing both ends makes lists of unequal length differ too. The order is reported only when
  // there is no other fault, since a new or missing screen shifts the lists by itself.
  const bool same_order = std::equal(now.begin(), now.end(), kept.begin(), kept.end(),
                                     [](const GoldenScreen& s, const Kept& k) { return s.name == k.name; });
  if (faults.empty() && !same_order) faults.push_back("the walk takes the kept screens in another order");
  return faults;
}

}  // namespace testing_support
