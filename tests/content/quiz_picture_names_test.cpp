// A picture the quiz asks the pupil to name must not write that name: none of
// the shipped quiz images and line pictures holds a word of its answer in the
// stroke font.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/quiz/quiz.h"
#include "app/text_pages.h"
#include "app/visual_text.h"
#include "formats/stroke_glyphs.h"
#include "pictures/picture.h"
#include "platform/machine.h"
#include "screen/vga_draw.h"
#include "tests/line_pictures.h"
#include "tests/run_program.h"
#include "tests/test_machine.h"

namespace {

using Pixels = std::vector<std::pair<int, int>>;

// The pixels that StrokeText lights for `cp862`, from its top left: as the
// pages write it, a 6-pixel cell a character, or as a label in a picture sets
// it, each letter as wide as it is drawn.
Pixels Stroked(const std::string& cp862, bool as_label) {
  testing_support::TestMachine tm;
  screen::ClearScreen();
  screen::SetColor(15);
  if (as_label) {
    std::vector<int> positions;
    for (const char ch : cp862) positions.push_back(formats::StrokePosition(static_cast<std::uint8_t>(ch)));
    const std::vector<long> cells = formats::LabelCells(positions, 1);
    for (std::size_t i = 0; i < cp862.size(); ++i)
      app::StrokeText(static_cast<std::int16_t>(cells[i]), 0, std::string(1, cp862[i]));
  } else {
    app::StrokeText(0, 0, cp862);
  }
  Pixels p;
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 6 * static_cast<int>(cp862.size()) + 1; ++x) {
      if (screen::GetPixel(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y))) p.push_back({x, y});
    }
  }
  return p;
}

struct Image {
  int width = 0, height = 0;
  std::vector<std::uint8_t> px;
  int At(int x, int y) const {
    return x < 0 || y < 0 || x >= width || y >= height ? 0 : px[static_cast<std::size_t>(y) * width + x];
  }
};

Image Load(const std::string& name) {
  platform::Machine machine({},
                            std::make_unique<platform::DirectoryFileSystem>(testing_support::ShippedData().string()));
  Image img;
  pictures::PPicture p = pictures::LoadPicture(name);
  if (p && p->Kind() != pictures::PicKind::kDrawing && p->Bytes().size() >= 4) {
    const auto b = p->Bytes();
    img.width = b[0] | b[1] << 8;
    img.height = b[2] | b[3] << 8;
    img.px.assign(b.begin() + 4, b.end());
    img.px.resize(static_cast<std::size_t>(img.width) * img.height, 0);
  }
  return img;
}

// A line picture as the lessons draw it, over the whole screen.
Image LineDrawing(const std::string& number) {
  Image img;
  img.px = testing_support::DrawShippedLinePicture(number);
  if (!img.px.empty()) img.width = 320, img.height = 200;
  return img;
}

// Whether `img` holds `word` written in one colour on a box free of that
// colour elsewhere, as a label is: its cells, or a label's columns and one
// clear column each side.
bool Writes(const Image& img, const Pixels& word, bool as_label) {
  int right = 0;
  for (const auto& p : word) right = std::max(right, p.first);
  const int w = as_label ? right + 2 : (right + 6) / 6 * 6;
  for (int y = -1; y + 7 <= img.height; ++y) {
    for (int x = -1; x + w - 1 <= img.width; ++x) {
      const int c = img.At(x + word[0].first, y + word[0].second);
      if (c == 0) continue;
      bool all = true;
      for (const auto& [dx, dy] : word) all = all && img.At(x + dx, y + dy) == c;
      if (!all) continue;
      const std::set<std::pair<int, int>> lit(word.begin(), word.end());
      int stray = 0;
      for (int dy = 0; dy < 8; ++dy) {
        for (int dx = 0; dx < w; ++dx) stray += !lit.count({dx, dy}) && img.At(x + dx, y + dy) == c;
      }
      if (stray == 0) return true;
    }
  }
  return false;
}

TEST(QuizPictures, DoNotWriteTheNameTheyAskFor) {
  int checked = 0;
  for (const app::quiz::Item& item : app::quiz::kItems) {
    const Image img = item.picture ? Load(item.picture) : item.run ? LineDrawing(item.run) : Image{};
    if (img.width == 0) continue;
    ++checked;
    // The name is in display order, padded with dots; each word is checked.
    const std::string name = app::Cp862(item.name);
    std::string word;
    for (std::size_t i = 0; i <= name.size(); ++i) {
      const char ch = i < name.size() ? name[i] : ' ';
      if (ch != ' ' && ch != '.') {
        word += ch;
        continue;
      }
      // A word with the article (he, 0x84, last in display order) is also
      // checked without it: a label "inner" gives away "the inner ear".
      std::vector<std::string> forms;
      if (word.size() >= 2) forms.push_back(word);
      if (word.size() >= 3 && static_cast<unsigned char>(word.back()) == 0x84)
        forms.push_back(word.substr(0, word.size() - 1));
      for (const std::string& form : forms) {
        for (const bool as_label : {false, true})
          EXPECT_FALSE(Writes(img, Stroked(form, as_label), as_label))
              << (item.picture ? item.picture : std::string("tm") + item.run) << " writes a word of its quiz name"
              << (as_label ? " as a label" : "");
      }
      word.clear();
    }
  }
  EXPECT_GT(checked, 20);
}

}  // namespace
