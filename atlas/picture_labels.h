// The labels written in the pictures, read from the pictures' sources, so
// that the book can type them beside the screens that show them.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace atlas {

class PictureLabels {
 public:
  // Reads the picture manifest, the pictures and the drawing lists under
  // `sources` (the data sources' folder); a folder that is not there gives
  // no labels.
  explicit PictureLabels(const std::string& sources);

  // The labels of a picture file ("pic13.pvi"), UTF-8 in reading order, one
  // per label: the lines of a label set one under the other joined. A number
  // that keys a part to the page's text is no label here.
  std::vector<std::string> Of(const std::string& file) const;

 private:
  std::map<std::string, std::vector<std::string>> labels_;
};

struct PlacedLabel {
  std::string x;  // as written: "148r" stands at its right end
  int y = 0;
  std::string text;
};

// Joins the lines of each label: a label at the same x within a line's
// height under the one before continues it.
std::vector<std::string> JoinLabelLines(const std::vector<PlacedLabel>& labels);

}  // namespace atlas
