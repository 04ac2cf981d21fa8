// The list of pictures the compiler makes, and the screens to preview.
#pragma once

#include <array>
#include <istream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace tools {

struct Point {
  int x = 0;
  int y = 0;
};

struct Box {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
};

enum class OutputKind { kImage, kScreen };

struct Entry {
  std::string output;
  std::string source;
  OutputKind kind = OutputKind::kImage;
  std::string own_palette;  // empty: the standard palette
  std::string of_palette;   // the own palette of an earlier entry this one is mapped onto
  std::set<int> keep;       // entries an own palette keeps from the standard one
  // Entries of an own palette given a colour of their own (0-63 each), kept as given.
  std::map<int, std::array<int, 3>> set;
  double dither = 0;
  bool wrap = false;  // a screen stored so that it shows as drawn at its place
  std::string frame;
  std::optional<Box> crop;
  std::vector<Point> at;
  std::string over;
  std::string where;
  int max_w = 0;
  int max_h = 0;
  int line = 0;
};

struct SceneItem {
  enum class Type { kPicture, kBar, kRect, kCopy } type = Type::kPicture;
  std::string name;
  Point at;
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0, colour = 0;  // a copy goes from (x1, y1)-(x2, y2) to `at`
};

struct Scene {
  std::string name;
  std::vector<SceneItem> items;
};

struct Manifest {
  std::vector<Entry> entries;
  std::vector<Scene> scenes;
  const Entry* Find(const std::string& output) const;
};

// Reads a manifest; a line it does not understand is an error naming that line.
Manifest ParseManifest(std::istream& in);

// Checks that the places of `e` can hold its largest size.
void CheckPlaces(const Entry& e);
// Checks a picture of w x h against its entry: no larger than its largest size.
void CheckSize(const Entry& e, int w, int h);
// Checks that each picture drawn over another lies inside it, given the sizes made.
void CheckOver(const Manifest& m, const Entry& e, int w, int h, int base_w, int base_h);

}  // namespace tools
