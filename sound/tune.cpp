/*
 * Packs tunes into byte records, reads them back, and parses the text notation for channels.
 * ParseChannel splits text at commas and ParseItem turns each piece into an entry; MakeTune lays
 * the lists out in the order in which TuneView looks for them.
 */
#include "sound/tune.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>
#include <string>

#include "sound/real48.h"

namespace sound {

double TuneView::Tempo() const {
  Real48Bytes b{};
  std::copy_n(bytes_.begin() + kTuneTempoOffset, b.size(), b.begin());
  return DecodeReal48(b);
}

int TuneView::Length(int channel) const {
  const std::size_t at = kTuneLengthsOffset + 2 * static_cast<std::size_t>(channel);
  return bytes_[at] | (bytes_[at + 1] << 8);
}

// Channels lie back to back, so the start is found by adding up the lengths before it. With four
// channels the entries begin at 7 + 8 = 15; if channel 0 has 3 entries, channel 1 begins at 21.
TNoteEntry TuneView::Entry(int channel, int index) const {
  std::size_t at = kTuneLengthsOffset + 2 * static_cast<std::size_t>(Channels());
  for (int c = 0; c < channel; ++c) at += 2 * static_cast<std::size_t>(Length(c));
  at += 2 * static_cast<std::size_t>(index);
  return {bytes_[at], bytes_[at + 1]};
}

TTune MakeTune(double tempo, const std::vector<std::vector<TNoteEntry>>& channels) {
  TTune t;
  t.push_back(static_cast<std::uint8_t>(channels.size()));
  const Real48Bytes r = EncodeReal48(tempo);
  t.insert(t.end(), r.begin(), r.end());
  // The lengths all go in before the first entry, because Entry needs them to find a channel.
  for (const auto& ch : channels) {
    t.push_back(static_cast<std::uint8_t>(ch.size()));
    t.push_back(static_cast<std::uint8_t>(ch.size() >> 8));
  }
  for (const auto& ch : channels) {
    for (const TNoteEntry& e : ch) {
      t.push_back(e.Code);
      t.push_back(e.Arg);
    }
  }
  return t;
}

}  // namespace sound

namespace sound {
namespace {

std::string_view Trim(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

int ToInt(std::string_view s) {
  s = Trim(s);
  int v = 0;
  const auto [end, err] = std::from_chars(s.data(), s.data() + s.size(), v);
  // The whole text must be one number: "7a", an empty text and a value too large for an int all
  // throw. A minus sign is accepted, as in "transpose -3", but a plus is not.
  if (err != std::errc{} || end != s.data() + s.size() || s.empty()) {
    throw std::invalid_argument("not a number: " + std::string(s));
  }
  return v;
}

TNoteEntry ParseItem(std::string_view item) {
  struct Word {
    std::string_view name;
    TNoteEntry (*make)(int);
  };
  static constexpr Word kWords[] = {
      {"instrument", Instrument}, {"transpose", Transpose}, {"velocity", Velocity},
      {"sharp", Sharp},           {"flat", Flat},           {"natural", Natural},
  };
  // Command words are tried first because they have no slash; what follows the word is its number.
  for (const Word& w : kWords) {
    if (item.starts_with(w.name)) return w.make(ToInt(item.substr(w.name.size())));
  }
  const std::size_t slash = item.find('/');
  if (slash == std::string_view::npos) throw std::invalid_argument("bad item: " + std::string(item));
  const int duration = ToInt(item.substr(slash + 1));
  const std::string_view head = Trim(item.substr(0, slash));
  if (head == "rest") return Rest(duration);
  return Note(ToInt(head), duration);
}

}  // namespace

std::vector<TNoteEntry> ParseChannel(std::string_view text) {
  ChannelList list;
  while (!text.empty()) {
    const std::size_t comma = text.find(',');
    std::string_view item = Trim(text.substr(0, comma));
    // A comma at the very end is accepted, but an empty item between two commas reaches ParseItem
    // and throws.
    text = comma == std::string_view::npos ? std::string_view{} : text.substr(comma + 1);
    int times = 1;
    // The blank before the x marks a repeat: "55/7 x2" splits into "55/7" and 2. A count of 0 or
    // less adds nothing.
    if (const std::size_t x = item.find(" x"); x != std::string_view::npos) {
      times = ToInt(item.substr(x + 2));
      item = Trim(item.substr(0, x));
    }
    list << Repeat{ParseItem(item), times};
  }
  return list.Entries();
}

}  // namespace sound
