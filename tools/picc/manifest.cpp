/*
 * Turns manifest text into checked entries, one per line that holds words. ParseManifest cuts
 * comments, splits a line at white space and hands the words to ParseEntry, which reads the
 * key=value pairs and then checks how they fit together. Rules that span entries, such as unique
 * outputs and palettes made earlier, are checked in ParseManifest. Errors leave through Fail with
 * the line number, so the first one ends the reading. CheckSize stands apart, since it needs the
 * size of the picture itself.
 */
#include "tools/picc/manifest.h"

#include <sstream>
#include <stdexcept>

namespace tools {

namespace {

[[noreturn]] void Fail(int line, const std::string& what) {
  throw std::runtime_error("manifest line " + std::to_string(line) + ": " + what);
}

// Keeps empty pieces, so that a wrong count is noticed. getline gives nothing after a final
// separator, hence the extra piece: "1,2," becomes "1", "2" and "". An empty string gives no
// pieces.
std::vector<std::string> Split(const std::string& s, char sep) {
  std::vector<std::string> parts;
  std::string cur;
  std::istringstream in(s);
  while (std::getline(in, cur, sep)) parts.push_back(cur);
  if (!s.empty() && s.back() == sep) parts.emplace_back();
  return parts;
}

int Int(const std::string& s, int line) {
  std::size_t used = 0;
  int v = 0;
  try {
    v = std::stoi(s, &used);
  } catch (const std::exception&) {
    Fail(line, "not a number: '" + s + "'");
  }
  // stoi stops at the first character it cannot use: "12x" gives 12 with used at 2 of 3, and is
  // refused here.
  if (used != s.size()) Fail(line, "not a number: '" + s + "'");
  return v;
}

std::vector<int> Ints(const std::string& s, char sep, std::size_t count, int line) {
  const auto parts = Split(s, sep);
  if (parts.size() != count) Fail(line, "expected " + std::to_string(count) + " numbers in '" + s + "'");
  std::vector<int> v;
  for (const auto& p : parts) v.push_back(Int(p, line));
  return v;
}

// Reads single entries and ranges: "0-3,127" gives 0, 1, 2, 3 and 127. Overlapping ranges do no
// harm in a set.
std::set<int> Entries(const std::string& s, int line) {
  std::set<int> out;
  for (const auto& part : Split(s, ',')) {
    // The dash is a separator here, so "-5" splits into "" and "5" and fails as not a number.
    const auto range = Split(part, '-');
    const int lo = Int(range[0], line);
    const int hi = range.size() == 2 ? Int(range[1], line) : lo;
    if (range.size() > 2 || lo < 0 || hi > 255 || lo > hi) Fail(line, "bad palette entries '" + part + "'");
    for (int i = lo; i <= hi; ++i) out.insert(i);
  }
  return out;
}

// Keys may come in any order, so checks that involve several of them wait until the loop is over.
Entry ParseEntry(const std::vector<std::string>& words, int line) {
  Entry e;
  e.output = words[0];
  e.line = line;
  bool have_kind = false;
  for (std::size_t i = 1; i < words.size(); ++i) {
    const auto eq = words[i].find('=');
    if (eq == std::string::npos) Fail(line, "expected key=value, got '" + words[i] + "'");
    const std::string key = words[i].substr(0, eq);
    const std::string value = words[i].substr(eq + 1);
    if (key == "source") {
      e.source = value;
    } else if (key == "kind") {
      if (value == "image") {
        e.kind = OutputKind::kImage;
      } else if (value == "screen") {
        e.kind = OutputKind::kScreen;
      } else {
        Fail(line, "kind is image or screen");
      }
      have_kind = true;
    } else if (key == "palette") {
      if (value == "std") {
        e.own_palette.clear();
      } else if (value.rfind("own:", 0) == 0 && value.size() > 4) {
        e.own_palette = value.substr(4);
      } else if (value.rfind("of:", 0) == 0 && value.size() > 3) {
        e.of_palette = value.substr(3);
      } else {
        Fail(line, "palette is std, own:FILE or of:FILE");
      }
    } else if (key == "keep") {
      e.keep = Entries(value, line);
    } else if (key == "set") {
      // Example: "4:63,40,10;7:0,0,63" gives entry 4 the colour 63,40,10 and entry 7 the colour
      // 0,0,63. An entry given twice takes the later colour.
      for (const auto& part : Split(value, ';')) {
        const auto colon = part.find(':');
        if (colon == std::string::npos) Fail(line, "set is ENTRY:R,G,B[;ENTRY:R,G,B...]");
        const int entry = Int(part.substr(0, colon), line);
        const auto v = Ints(part.substr(colon + 1), ',', 3, line);
        if (entry < 0 || entry > 255) Fail(line, "bad palette entry in set=");
        for (int c : v) {
          if (c < 0 || c > 63) Fail(line, "a colour in set= is 0 to 63 a component");
        }
        e.set[entry] = {v[0], v[1], v[2]};
      }
    } else if (key == "dither") {
      if (value == "yes") {
        e.dither = 1;
      } else if (value == "no") {
        e.dither = 0;
      } else {
        try {
          e.dither = std::stod(value);
        } catch (const std::exception&) {
          Fail(line, "dither is yes, no or a strength");
        }
        if (e.dither < 0 || e.dither > 1) Fail(line, "dither strength is 0 to 1");
      }
    } else if (key == "wrap") {
      const auto v = Ints(value, ',', 2, line);
      e.wrap = Point{v[0], v[1]};
    } else if (key == "frame") {
      e.frame = value;
    } else if (key == "crop") {
      const auto v = Ints(value, ',', 4, line);
      e.crop = Box{v[0], v[1], v[2], v[3]};
    } else {
      Fail(line, "unknown key '" + key + "'");
    }
  }
  if (e.source.empty()) Fail(line, "no source");
  if (!have_kind) Fail(line, "no kind");
  if (e.wrap) {
    if (e.kind != OutputKind::kScreen) Fail(line, "wrap= is for a screen");
    // The place is checked as one offset into the 64000 pixels, so x alone may be negative: -3,1
    // gives 317 and passes, while -3,0 gives -3 and fails.
    const int offset = e.wrap->x + 320 * e.wrap->y;
    if (offset < 0 || offset > 63999) Fail(line, "a screen shown off the screen");
  }
  if (e.own_palette.empty() && !e.keep.empty()) Fail(line, "keep= belongs to an own palette");
  if (e.own_palette.empty() && !e.set.empty()) Fail(line, "set= belongs to an own palette");
  if (!e.own_palette.empty()) {
    // This must follow the keep= and set= checks above, which look at what the manifest itself
    // asked for. Entries in keep are left alone by the quantiser, so the first 16 and those with a
    // set colour are not filled with colours of the drawing.
    for (int i = 0; i < 16; ++i) e.keep.insert(i);
    for (const auto& [entry, colour] : e.set) e.keep.insert(entry);
  }
  return e;
}

}  // namespace

// The pointer goes into the vector, so adding entries may invalidate it. Null means that no entry
// has this output.
const Entry* Manifest::Find(const std::string& output) const {
  for (const Entry& e : entries) {
    if (e.output == output) return &e;
  }
  return nullptr;
}

Manifest ParseManifest(std::istream& in) {
  Manifest m;
  std::string text;
  int line = 0;
  while (std::getline(in, text)) {
    ++line;
    // A # starts a comment wherever it stands, even inside a value.
    if (const auto hash = text.find('#'); hash != std::string::npos) text.erase(hash);
    std::istringstream words_in(text);
    std::vector<std::string> words;
    for (std::string w; words_in >> w;) words.push_back(w);
    if (words.empty()) continue;
    Entry e = ParseEntry(words, line);
    if (m.Find(e.output)) Fail(line, e.output + " is listed twice");
    m.entries.push_back(std::move(e));
  }
  for (std::size_t i = 0; i < m.entries.size(); ++i) {
    const Entry& e = m.entries[i];
    if (!e.of_palette.empty()) {
      bool made = false;
      // Only entries before this one count, because a palette has to be made before another
      // picture is mapped onto it.
      for (std::size_t b = 0; b < i; ++b) made = made || m.entries[b].own_palette == e.of_palette;
      if (!made) Fail(e.line, "mapped onto " + e.of_palette + ", which no earlier entry makes");
    }
  }
  return m;
}

void CheckSize(const Entry& e, int w, int h) {
  // A screen must match exactly; an image may be smaller in either direction.
  if (e.kind == OutputKind::kScreen ? (w != 320 || h != 200) : (w > 320 || h > 200)) {
    Fail(e.line, e.output + " is " + std::to_string(w) + "x" + std::to_string(h) +
                     (e.kind == OutputKind::kScreen ? ", not a screen of 320x200" : ", larger than the screen"));
  }
}

}  // namespace tools
