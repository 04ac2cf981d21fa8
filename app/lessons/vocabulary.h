// The step vocabulary of the lesson scripts: each step kind with its named
// fields, and the shapes of lessons and chapters.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <variant>
#include <vector>

#include "app/geometry.h"
#include "formats/records.h"

namespace app::lessons {

struct Animation;

namespace step {
struct Clear {};  // the whole screen to colour 0
struct Pic {      // ShowPicture; a .pal sets the palette
  const char* file;
  Point at;
};
struct Colour {
  std::uint8_t index;
};
struct Size {  // the Hebrew font at this size
  std::uint16_t size;
};
struct Text {        // in the current font, size and colour
  const char* text;  // UTF-8, display order
  Point at;
};
struct Panel {};   // kPanelBox in colour 1
struct Panel2 {};  // kPanel2Box in colour 1
struct Black {
  Box area;
};
// Text records first..last, each on the next row from column `col`, the first on row `row` + 1.
struct Lines {
  formats::Numbering numbering;
  std::int16_t first, last;
  std::int16_t col, row;
};
struct Page {  // Lines, then WE
  Lines lines;
};
// A wait for any key or a left click, under a prompt on the prompt row.
enum class WaitKind : std::uint8_t {
  kW,   // the Enter prompt at the left
  kWR,  // the Enter prompt at the right
  kWE,  // the Enter-or-Esc prompt; Esc or a right click stops the screen's steps
};
struct Wait {
  WaitKind kind;
};
struct Prompt {};
struct Blink {
  Box area;
};
struct MenuPal {};
struct Run {  // line picture tm<number>.dat
  const char* number;
};
struct Stroke {  // one stroke-font line in colour 14
  const char* text;
  std::int16_t col, row;
};
struct Grab {
  int slot;
  Box area;
};
struct Put {
  int slot;
  Point at;
};
struct Free {
  int slot;
};
struct Next {
  char lesson;
};
struct Back {};
struct Animate {
  const Animation* animation;
};
struct Delay {  // base milliseconds times DelayFactor
  std::uint16_t base_ms;
};
struct Background {};  // DrawBackground: the background picture and the maker's name
struct MenuMarker {    // DrawMenuMarker at the chapter menu's marker place
  std::uint8_t colour;
};
}  // namespace step

using Step = std::variant<step::Clear, step::Pic, step::Colour, step::Size, step::Text, step::Panel, step::Panel2,
                          step::Black, step::Lines, step::Page, step::Wait, step::Prompt, step::Blink, step::MenuPal,
                          step::Run, step::Stroke, step::Grab, step::Put, step::Free, step::Next, step::Back,
                          step::Animate, step::Delay, step::Background, step::MenuMarker>;

using Steps = std::vector<Step>;

// A numbered screen of a lesson: its steps run in order.
using Screen = Steps;

struct Lesson {
  char key;
  std::vector<Screen> screens;
};

struct Chapter {
  char key = 0;  // in the learning menu
  Steps title;   // shown once per entry
  Steps menu;    // drawn before each choice; empty for a chapter without a menu
  std::int16_t mark_y = 40;
  std::int8_t last_index = 0;
  Steps after_choice;            // run after each choice in the menu
  std::vector<int> menu_images;  // released by Esc in the menu
  std::vector<Lesson> lessons;
};

// Builders, so that scripts read like the vocabulary.
namespace build {
inline Point P(int x, int y) { return {static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)}; }
inline Box B(int x1, int y1, int x2, int y2) {
  return {static_cast<std::int16_t>(x1), static_cast<std::int16_t>(y1), static_cast<std::int16_t>(x2),
          static_cast<std::int16_t>(y2)};
}
inline Step Clear() { return step::Clear{}; }
inline Step Pic(const char* f, int x, int y) { return step::Pic{f, P(x, y)}; }
inline Step Colour(int i) { return step::Colour{static_cast<std::uint8_t>(i)}; }
inline Step Size(int s) { return step::Size{static_cast<std::uint16_t>(s)}; }
inline Step Text(const char* t, int x, int y) { return step::Text{t, P(x, y)}; }
inline Step Panel() { return step::Panel{}; }
inline Step Panel2() { return step::Panel2{}; }
inline Step Black(int x1, int y1, int x2, int y2) { return step::Black{B(x1, y1, x2, y2)}; }
inline step::Lines L(formats::Numbering n, int first, int last, int col, int row) {
  return {n, static_cast<std::int16_t>(first), static_cast<std::int16_t>(last), static_cast<std::int16_t>(col),
          static_cast<std::int16_t>(row)};
}
inline Step LinesR(int first, int last, int col, int row) {
  return L(formats::Numbering::kLesson, first, last, col, row);
}
inline Step LinesA(int first, int last, int col, int row) {
  return L(formats::Numbering::kStored, first, last, col, row);
}
inline Step PageR(int first, int last, int col, int row) {
  return step::Page{L(formats::Numbering::kLesson, first, last, col, row)};
}
inline Step PageA(int first, int last, int col, int row) {
  return step::Page{L(formats::Numbering::kStored, first, last, col, row)};
}
// Waits for a key or a left click under the Enter prompt at the left.
inline Step W() { return step::Wait{step::WaitKind::kW}; }
// The same with the prompt at the right.
inline Step WR() { return step::Wait{step::WaitKind::kWR}; }
// Waits under the Enter-or-Esc prompt; Esc or a right click ends the screen.
inline Step WE() { return step::Wait{step::WaitKind::kWE}; }
inline Step Prompt() { return step::Prompt{}; }
inline Step Blink(int x1, int y1, int x2, int y2) { return step::Blink{B(x1, y1, x2, y2)}; }
inline Step MenuPal() { return step::MenuPal{}; }
inline Step Run(const char* n) { return step::Run{n}; }
inline Step Stroke(const char* t, int col, int row) {
  return step::Stroke{t, static_cast<std::int16_t>(col), static_cast<std::int16_t>(row)};
}
inline Step Grab(int k, int x1, int y1, int x2, int y2) { return step::Grab{k, B(x1, y1, x2, y2)}; }
inline Step Put(int k, int x, int y) { return step::Put{k, P(x, y)}; }
inline Step Free(int k) { return step::Free{k}; }
inline Step Next(char k) { return step::Next{k}; }
inline Step Back() { return step::Back{}; }
inline Step Animate(const Animation& a) { return step::Animate{&a}; }
inline Step DelayDF(int ms) { return step::Delay{static_cast<std::uint16_t>(ms)}; }
inline Step Background() { return step::Background{}; }
inline Step MenuMarker(int colour) { return step::MenuMarker{static_cast<std::uint8_t>(colour)}; }

// title s i: size s, colour i, each string at its point, then size 1.
struct Caption {
  const char* text;
  int x, y;
};
inline Steps Title(int size, int colour, std::initializer_list<Caption> captions) {
  Steps s{Size(size), Colour(colour)};
  for (const Caption& c : captions) s.push_back(Text(c.text, c.x, c.y));
  s.push_back(Size(1));
  return s;
}
// Joins steps and runs of steps into one screen.
struct Part {
  Part(Step s) : steps{s} {}              // NOLINT(google-explicit-constructor)
  Part(Steps s) : steps(std::move(s)) {}  // NOLINT(google-explicit-constructor)
  Steps steps;
};
inline Screen Join(std::initializer_list<Part> parts) {
  Screen out;
  for (const Part& p : parts) out.insert(out.end(), p.steps.begin(), p.steps.end());
  return out;
}
}  // namespace build

}  // namespace app::lessons
