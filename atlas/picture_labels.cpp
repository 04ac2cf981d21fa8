/*
 * Builds, once in the constructor, a table from a picture's name to the label texts it shows.
 * Pictures in the manifest take theirs from their SVG source, cut to the crop; the .draw files
 * come after and replace an entry of the same name. Both readers keep the source's order, on which
 * JoinLabelLines relies to rejoin labels broken over lines.
 */
#include "atlas/picture_labels.h"

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

namespace atlas {

namespace {

namespace fs = std::filesystem;

// A label's next line starts this many rows below its first at most.
constexpr int kLabelLine = 10;

// A file that cannot be opened reads as empty text, and so yields no labels.
std::string ReadText(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

struct Crop {
  bool set = false;
  int x = 0, y = 0, w = 0, h = 0;
};

// The labels of an SVG picture: data-label="X Y TEXT" of each label's path,
// but the bare numbers, whose names the page's text gives.
std::vector<PlacedLabel> SvgLabels(const std::string& svg, const Crop& crop) {
  static const std::regex label(R"re(data-label="(\d+)(r?) (\d+) ([^"]*)")re");
  static const std::regex number(R"(\d+)");
  std::vector<PlacedLabel> out;
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), label); it != std::sregex_iterator(); ++it) {
    const int x = std::stoi((*it)[1]), y = std::stoi((*it)[3]);
    // The right and bottom edges lie outside: crop=10,20,100,50 keeps x 10 to 109 and y 20 to 69.
    if (crop.set && (x < crop.x || x >= crop.x + crop.w || y < crop.y || y >= crop.y + crop.h)) continue;
    if (std::regex_match((*it)[4].str(), number)) continue;
    // x keeps its "r" as text, so "120r" and "120" do not count as one column when lines are
    // joined.
    out.push_back({(*it)[1].str() + (*it)[2].str(), y, (*it)[4]});
  }
  return out;
}

// The labels of a drawing list's source: label x=X y=Y ... text="TEXT".
std::vector<PlacedLabel> DrawLabels(const std::string& source) {
  static const std::regex label(R"re(^label x=(\d+) y=(\d+).* text="([^"]*)")re");
  std::vector<PlacedLabel> out;
  std::istringstream lines(source);
  for (std::string l; std::getline(lines, l);) {
    std::smatch m;
    if (std::regex_search(l, m, label)) out.push_back({m[1], std::stoi(m[2]), m[3]});
  }
  return out;
}

}  // namespace

std::vector<std::string> JoinLabelLines(const std::vector<PlacedLabel>& labels) {
  std::vector<std::string> out;
  const PlacedLabel* last = nullptr;
  for (const PlacedLabel& l : labels) {
    // Each label is compared with the one just before it, so a text may run over several lines: at
    // one x, y 20, 30 and 40 join into one label, while a step from 20 to 31 starts a new one.
    if (last && l.x == last->x && l.y > last->y && l.y - last->y <= kLabelLine) {
      out.back() += ' ' + l.text;
    } else {
      out.push_back(l.text);
    }
    last = &l;
  }
  return out;
}

PictureLabels::PictureLabels(const std::string& sources) {
  const fs::path dir(sources);
  std::istringstream manifest(ReadText(dir / "pictures" / "manifest.txt"));
  static const std::regex crop_field(R"(crop=(\d+),(\d+),(\d+),(\d+))");
  for (std::string line; std::getline(manifest, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    std::string file, field, source;
    fields >> file;
    Crop crop;
    while (fields >> field) {
      std::smatch m;
      if (field.starts_with("source=")) source = field.substr(7);
      if (std::regex_match(field, m, crop_field))
        crop = {true, std::stoi(m[1]), std::stoi(m[2]), std::stoi(m[3]), std::stoi(m[4])};
    }
    if (!source.ends_with(".svg")) continue;
    std::vector<std::string> labels = JoinLabelLines(SvgLabels(ReadText(dir / "pictures" / source), crop));
    if (!labels.empty()) labels_[file] = std::move(labels);
  }
  std::error_code ec;
  // With ec given, a missing drawings folder makes the loop run zero times instead of throwing.
  for (const auto& e : fs::directory_iterator(dir / "drawings", ec)) {
    const std::string name = e.path().filename().string();
    if (!name.ends_with(".draw")) continue;
    std::vector<std::string> labels = JoinLabelLines(DrawLabels(ReadText(e.path())));
    // The key drops the five characters of ".draw": "arm.draw" is found as "arm".
    if (!labels.empty()) labels_[name.substr(0, name.size() - 5)] = std::move(labels);
  }
}

std::vector<std::string> PictureLabels::Of(const std::string& file) const {
  const auto it = labels_.find(file);
  return it == labels_.end() ? std::vector<std::string>{} : it->second;
}

}  // namespace atlas
