// The list of pictures the compiler makes. Where the program shows them is
// the scripts' to say; the lesson atlas draws those screens.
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
  // A screen stored so that, shown with its top left at this place, it looks as drawn.
  std::optional<Point> wrap;
  std::string frame;
  std::optional<Box> crop;
  int line = 0;
};

struct Manifest {
  std::vector<Entry> entries;
  const Entry* Find(const std::string& output) const;
};

// Reads a manifest; a line it does not understand is an error naming that line.
Manifest ParseManifest(std::istream& in);

// Checks a picture of w x h against its entry: a screen is 320 x 200, an
// image no larger.
void CheckSize(const Entry& e, int w, int h);

}  // namespace tools
