// A tune laid out as bytes: channel count, tempo (a 6-byte real), the entry
// count of each channel (little-endian words), then each channel's entries.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace sound {

inline constexpr int kMaxChannels = 4;
inline constexpr int kMaxEntries = 256;

// Entry codes besides the note numbers 0..127.
inline constexpr std::uint8_t kCodeTranspose = 0xF9;
inline constexpr std::uint8_t kCodeFlat = 0xFA;
inline constexpr std::uint8_t kCodeSharp = 0xFB;
inline constexpr std::uint8_t kCodeNatural = 0xFC;
inline constexpr std::uint8_t kCodeInstrument = 0xFD;
inline constexpr std::uint8_t kCodeVelocity = 0xFE;
inline constexpr std::uint8_t kCodeRest = 0xFF;

struct TNoteEntry {
  std::uint8_t Code = 0;
  std::uint8_t Arg = 0;
  bool operator==(const TNoteEntry&) const = default;
};

// The bytes of a tune record.
using TTune = std::vector<std::uint8_t>;

// Offsets in a tune record.
inline constexpr std::size_t kTuneTempoOffset = 1;
inline constexpr std::size_t kTuneLengthsOffset = 7;

// Reads the fields of a tune record (which must keep within the layout).
class TuneView {
 public:
  explicit TuneView(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
  int Channels() const { return bytes_[0]; }
  double Tempo() const;
  int Length(int channel) const;
  TNoteEntry Entry(int channel, int index) const;

 private:
  std::span<const std::uint8_t> bytes_;
};

// Builds a tune record from its channels' entry lists.
TTune MakeTune(double tempo, const std::vector<std::vector<TNoteEntry>>& channels);

// Entry helpers for writing tunes.
constexpr TNoteEntry Note(int code, int duration) {
  return {static_cast<std::uint8_t>(code), static_cast<std::uint8_t>(duration)};
}
constexpr TNoteEntry Rest(int duration) { return {kCodeRest, static_cast<std::uint8_t>(duration)}; }
constexpr TNoteEntry Transpose(int semitones) {
  return {kCodeTranspose, static_cast<std::uint8_t>(static_cast<std::int8_t>(semitones))};
}
constexpr TNoteEntry Flat(int pitch_class) { return {kCodeFlat, static_cast<std::uint8_t>(pitch_class)}; }
constexpr TNoteEntry Sharp(int pitch_class) { return {kCodeSharp, static_cast<std::uint8_t>(pitch_class)}; }
constexpr TNoteEntry Natural(int pitch_class) { return {kCodeNatural, static_cast<std::uint8_t>(pitch_class)}; }
constexpr TNoteEntry Instrument(int program) { return {kCodeInstrument, static_cast<std::uint8_t>(program)}; }
constexpr TNoteEntry Velocity(int velocity) { return {kCodeVelocity, static_cast<std::uint8_t>(velocity)}; }

// An entry written k times in a row.
struct Repeat {
  TNoteEntry entry;
  int times;
};

// A channel list from entries and repeats, in order.
class ChannelList {
 public:
  ChannelList& operator<<(TNoteEntry e) {
    entries_.push_back(e);
    return *this;
  }
  ChannelList& operator<<(Repeat r) {
    for (int i = 0; i < r.times; ++i) entries_.push_back(r.entry);
    return *this;
  }
  const std::vector<TNoteEntry>& Entries() const { return entries_; }

 private:
  std::vector<TNoteEntry> entries_;
};

}  // namespace sound

namespace sound {

// A channel list written as text: comma-separated items "n/d" (note n, lasting
// d + 1 ticks), "rest/d", "instrument p", "transpose s", "velocity v",
// "sharp c", "flat c", "natural c"; an item followed by "x k" stands k times.
// Throws std::invalid_argument on text it cannot read.
std::vector<TNoteEntry> ParseChannel(std::string_view text);

}  // namespace sound
