// The step vocabulary of the lesson scripts, and the scripts' shapes.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace app::lessons {

enum class Op : std::uint8_t {
  kClear,    // the whole screen to colour 0
  kPic,      // ShowPicture text at (a, b)
  kColour,   // current colour a
  kSize,     // the Hebrew font at size a
  kText,     // write text at (a, b)
  kPanel,    // bar (152, 0)-(319, 190) in colour 1
  kPanel2,   // bar (201, 0)-(319, 191) in colour 1
  kBlack,    // bar (a, b)-(c, d) in colour 0
  kLinesR,   // lesson records a..b from column c, first line on row d + 1
  kLinesA,   // stored records a..b
  kW,        // WaitEnter
  kWR,       // WaitEnterRight
  kWE,       // WaitEnterOrEsc; Esc ends the lesson
  kPageR,    // lines R then WE
  kPageA,    // lines A then WE
  kPrompt,   // ShowEnterPrompt
  kBlink,    // BlinkRect around (a, b)-(c, d)
  kMenuPal,  // the menu palette
  kRun,      // line picture tm<text>
  kStroke,   // one stroke-font line text at column a, row b
  kGrab,     // saved image e := (a, b)-(c, d)
  kPut,      // saved image e at (a, b)
  kFree,     // release saved image e
  kNext,     // ChapterChoice := e
  kBack,     // LastKey := Esc
  kAnim,     // a named animation
  kDelay,    // wait a x DelayFactor ms
};

enum class Anim : std::uint8_t { kSkeletonTitle, kSlideIn };

struct Step {
  Op op;
  const char* text = nullptr;  // file name, caption (UTF-8 display order) or picture number
  std::int16_t a = 0, b = 0, c = 0, d = 0;
  std::int16_t e = 0;
  Anim anim = Anim::kSkeletonTitle;
};

using Steps = std::vector<Step>;

// A numbered screen of a lesson: its steps run in order.
using Screen = Steps;

struct Lesson {
  char key;
  std::vector<Screen> screens;
};

struct Chapter {
  char key = 0;  // in the learning menu
  Steps title;  // shown once per entry
  Steps menu;   // drawn before each choice; empty for a chapter without a menu
  std::int16_t mark_y = 40;
  std::int8_t last_index = 0;
  Steps after_choice;            // run after each choice in the menu
  std::vector<int> menu_images;  // released by Esc in the menu
  std::vector<Lesson> lessons;
};

// Builders, so that scripts read like the vocabulary.
namespace build {
inline Step Clear() { return {Op::kClear}; }
inline Step Pic(const char* f, int x, int y) {
  return {Op::kPic, f, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)};
}
inline Step Colour(int i) { return {Op::kColour, nullptr, static_cast<std::int16_t>(i)}; }
inline Step Size(int s) { return {Op::kSize, nullptr, static_cast<std::int16_t>(s)}; }
inline Step Text(const char* t, int x, int y) {
  return {Op::kText, t, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)};
}
inline Step Panel() { return {Op::kPanel}; }
inline Step Panel2() { return {Op::kPanel2}; }
inline Step Box(Op op, int x1, int y1, int x2, int y2, int e = 0) {
  return {op,
          nullptr,
          static_cast<std::int16_t>(x1),
          static_cast<std::int16_t>(y1),
          static_cast<std::int16_t>(x2),
          static_cast<std::int16_t>(y2),
          static_cast<std::int16_t>(e)};
}
inline Step Black(int x1, int y1, int x2, int y2) { return Box(Op::kBlack, x1, y1, x2, y2); }
inline Step LinesR(int first, int last, int col, int row) { return Box(Op::kLinesR, first, last, col, row); }
inline Step LinesA(int first, int last, int col, int row) { return Box(Op::kLinesA, first, last, col, row); }
inline Step PageR(int first, int last, int col, int row) { return Box(Op::kPageR, first, last, col, row); }
inline Step PageA(int first, int last, int col, int row) { return Box(Op::kPageA, first, last, col, row); }
inline Step W() { return {Op::kW}; }
inline Step WR() { return {Op::kWR}; }
inline Step WE() { return {Op::kWE}; }
inline Step Prompt() { return {Op::kPrompt}; }
inline Step Blink(int x1, int y1, int x2, int y2) { return Box(Op::kBlink, x1, y1, x2, y2); }
inline Step MenuPal() { return {Op::kMenuPal}; }
inline Step Run(const char* n) { return {Op::kRun, n}; }
inline Step Stroke(const char* t, int col, int row) {
  return {Op::kStroke, t, static_cast<std::int16_t>(col), static_cast<std::int16_t>(row)};
}
inline Step Grab(int k, int x1, int y1, int x2, int y2) { return Box(Op::kGrab, x1, y1, x2, y2, k); }
inline Step Put(int k, int x, int y) { return Box(Op::kPut, x, y, 0, 0, k); }
inline Step Free(int k) { return Box(Op::kFree, 0, 0, 0, 0, k); }
inline Step Next(char k) { return Box(Op::kNext, 0, 0, 0, 0, k); }
inline Step Back() { return {Op::kBack}; }
inline Step Animation(Anim a) {
  Step s{Op::kAnim};
  s.anim = a;
  return s;
}
inline Step DelayDF(int ms) { return {Op::kDelay, nullptr, static_cast<std::int16_t>(ms)}; }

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
