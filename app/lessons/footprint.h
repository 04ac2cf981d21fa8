// What the steps of a script read and draw, in their order: the one account
// of a script's geometry, its records and its files that the checks, the text
// compiler and the previews take.
#pragma once

#include <set>
#include <string>
#include <variant>
#include <vector>

#include "app/lessons/vocabulary.h"

namespace app::lessons {

namespace mark {
struct Records {  // text records, stored numbers, and the box their lines fill
  int first, last;
  Box box;
};
struct Caption {  // a fixed text, and its box in the font and size of the moment
  Box box;
  std::string text{};  // a text in the Hebrew font: its codes (code page 862), drawn in
  int size = 0;        // this size; empty and 0 for a stroke-font line or the maker's name
};
struct Picture {  // a picture or palette file shown at a place
  const char* file;
  Point at;
};
struct Fill {  // an area painted over in one colour
  Box area;
  std::uint8_t colour;
};
struct LinePicture {  // tm<number>.dat, from (1, 1)
  const char* number;
};
// Saved images and blinks, as their steps give them.
using Grab = step::Grab;
using Put = step::Put;
using Free = step::Free;
using Blink = step::Blink;
struct Wait {
  step::WaitKind kind;
};
struct Chain {  // next lesson, or back (0)
  char next;
};
struct KeyDropped {};  // a waiting key read and dropped
struct Figure {        // circles, lines and bars an animation draws
  Box box;
};
}  // namespace mark

using Mark = std::variant<mark::Records, mark::Caption, mark::Picture, mark::Fill, mark::LinePicture, mark::Grab,
                          mark::Put, mark::Free, mark::Blink, mark::Wait, mark::Chain, mark::KeyDropped, mark::Figure>;
using Footprint = std::vector<Mark>;

// The footprint of steps run in order from size 1; animations are walked
// through their procedures, with every key test answered "no key" for a
// first stretch and "a key" after it, so that their loops end.
Footprint FootprintOf(const Steps& steps);

// Every stored record that a chapter's title, menu and lessons read.
std::set<int> RecordsRead(const Chapter& chapter);

// The box of `n` characters of the Hebrew font at size `size` from `at`.
Box CaptionBox(Point at, int n, int size);

}  // namespace app::lessons
