/*
 * Turns a script's steps into a list of marks that tell what they read and draw, without touching
 * the screen. FootprintOf visits the steps in order with MarkStep, which appends to one list and
 * carries one font size along. An animation step hands its procedure a Recorder, a Player that
 * sends the procedure's steps back through MarkStep, so the marks of both land in the same list in
 * running order. RecordsRead keeps only the record ranges of such lists.
 */
#include "app/lessons/footprint.h"

#include <string>

#include "app/lessons/animation.h"
#include "app/visual_text.h"

namespace app::lessons {

namespace {

std::int16_t S16(int v) { return static_cast<std::int16_t>(v); }

// The first record stands one row below `row`. For records 10 to 12 on row 2, with cells 8 high,
// rows is 3 and the box runs from y 24 to 8 * 5 + 7 = 47.
Box RecordsBox(const step::Lines& l) {
  const int rows = l.last - l.first + 1;
  return {S16(kStrokeCellWidth * l.col), S16(kStrokeCellHeight * (l.row + 1)),
          S16(kStrokeCellWidth * (l.col + formats::kRecordChars) - 1), S16(kStrokeCellHeight * (l.row + rows) + 7)};
}

// Adds the marks of one step; the font size carries from step to step.
struct MarkStep {
  Footprint& out;
  // A reference, so that a Size step inside an animation also holds for the steps after it.
  int& size;

  void Lines(const step::Lines& l) const {
    out.push_back(mark::Records{formats::StoredRecord(l.numbering, l.first), formats::StoredRecord(l.numbering, l.last),
                                RecordsBox(l)});
  }
  void operator()(const step::Clear&) const { out.push_back(mark::Fill{kScreenBox, 0}); }
  void operator()(const step::Pic& s) const { out.push_back(mark::Picture{s.file, s.at}); }
  void operator()(const step::Colour&) const {}
  void operator()(const step::Size& s) const { size = s.size; }
  void operator()(const step::Text& s) const {
    std::string codes = Cp862(s.text);
    // Code page 862 has one byte for a character, so the length of `codes` counts characters,
    // which that of the UTF-8 text would not. The box comes first because the move below gives
    // `codes` away.
    const Box box = CaptionBox(s.at, static_cast<int>(codes.size()), size);
    out.push_back(mark::Caption{box, std::move(codes), size});
  }
  void operator()(const step::Panel&) const { out.push_back(mark::Fill{kPanelBox, 1}); }
  void operator()(const step::Panel2&) const { out.push_back(mark::Fill{kPanel2Box, 1}); }
  void operator()(const step::Black& s) const { out.push_back(mark::Fill{s.area, 0}); }
  void operator()(const step::Lines& s) const { Lines(s); }
  void operator()(const step::Page& s) const {
    Lines(s.lines);
    out.push_back(mark::Wait{step::WaitKind::kWE});
  }
  void operator()(const step::Wait& s) const { out.push_back(mark::Wait{s.kind}); }
  void operator()(const step::Prompt&) const {}
  void operator()(const step::Blink& s) const { out.push_back(mark::Blink{s.area}); }
  void operator()(const step::MenuPal&) const {}
  void operator()(const step::Run& s) const { out.push_back(mark::LinePicture{s.number}); }
  void operator()(const step::Stroke& s) const {
    const int n = static_cast<int>(Cp862(s.text).size());
    out.push_back(mark::Caption{{S16(kStrokeCellWidth * s.col), S16(kStrokeCellHeight * s.row),
                                 S16(kStrokeCellWidth * (s.col + n) - 1), S16(kStrokeCellHeight * s.row + 7)}});
  }
  void operator()(const step::Grab& s) const { out.push_back(mark::Grab{s.slot, s.area}); }
  void operator()(const step::Put& s) const { out.push_back(mark::Put{s.slot, s.at}); }
  void operator()(const step::Free& s) const { out.push_back(mark::Free{s.slot}); }
  void operator()(const step::Next& s) const { out.push_back(mark::Chain{s.lesson}); }
  void operator()(const step::Back&) const { out.push_back(mark::Chain{0}); }
  void operator()(const step::Animate& s) const;
  void operator()(const step::Delay&) const {}
  void operator()(const step::Background&) const {
    out.push_back(mark::Fill{kScreenBox, 0});
    out.push_back(mark::Caption{kMakerNameBox});
  }
  void operator()(const step::MenuMarker&) const {}
};

// Walks an animation's procedure, recording what it does instead of doing it.
class Recorder final : public Player {
 public:
  Recorder(Footprint& out, int& size) : out_(out), size_(size) {}
  void Do(const Step& s) override {
    // Nothing is waited for: the wait is recorded and Enter becomes the last key, so the procedure
    // finds no Esc there.
    if (const auto* w = std::get_if<step::Wait>(&s)) {
      last_key_ = '\r';
      out_.push_back(mark::Wait{w->kind});
      return;
    }
    if (std::holds_alternative<step::Page>(s)) last_key_ = '\r';
    std::visit(MarkStep{out_, size_}, s);
  }
  void Wait(std::uint32_t) override {}
  void WaitDF(std::uint32_t) override {}
  // The first 16 tests say no, the 17th and later ones yes. InputWaiting adds to the same count,
  // and DropKey does not set it back.
  bool KeyWaiting() override { return ++key_tests_ > kQuietTests; }
  bool InputWaiting() override { return KeyWaiting(); }
  void DropKey() override { out_.push_back(mark::KeyDropped{}); }
  // A fixed answer keeps the footprint the same from run to run.
  int Random3() override { return 2; }
  void Tone(std::uint16_t) override {}
  void ToneOff() override {}
  void Circle(Point c, std::int16_t r) override {
    out_.push_back(mark::Figure{{S16(c.x - r), S16(c.y - r), S16(c.x + r), S16(c.y + r)}});
  }
  void Line(Box b) override {
    // A line may run in any direction; Box::Overlaps and Box::Contains need the smaller corner
    // first.
    out_.push_back(
        mark::Figure{{std::min(b.x1, b.x2), std::min(b.y1, b.y2), std::max(b.x1, b.x2), std::max(b.y1, b.y2)}});
  }
  void Bar(Box b, std::uint8_t colour) override { out_.push_back(mark::Fill{b, colour}); }
  char GetLastKey() override { return last_key_; }
  void SetLastKey(char key) override { last_key_ = key; }

 private:
  // Key tests answered "no key" before the loops are let end.
  static constexpr int kQuietTests = 16;
  Footprint& out_;
  int& size_;
  int key_tests_ = 0;
  char last_key_ = '\r';
};

void MarkStep::operator()(const step::Animate& s) const {
  // A new Recorder for each animation starts the count of key tests at 0 again.
  Recorder r(out, size);
  s.animation->play(r);
}

}  // namespace

// For example, 12 characters of size 2 from (64, 164) end at x 64 + 192 - 1 = 255 and y 164 + 16 -
// 1 = 179.
Box CaptionBox(Point at, int n, int size) {
  return {at.x, at.y, S16(at.x + 8 * size * n - 1), S16(at.y + 8 * size - 1)};
}

Footprint FootprintOf(const Steps& steps) {
  Footprint out;
  int size = 1;
  for (const Step& s : steps) std::visit(MarkStep{out, size}, s);
  return out;
}

std::set<int> RecordsRead(const Chapter& chapter) {
  std::set<int> read;
  auto add = [&read](const Steps& steps) {
    for (const Mark& m : FootprintOf(steps)) {
      if (const auto* r = std::get_if<mark::Records>(&m)) {
        for (int n = r->first; n <= r->last; ++n) read.insert(n);
      }
    }
  };
  add(chapter.title);
  add(chapter.menu);
  add(chapter.after_choice);
  for (const Lesson& l : chapter.lessons) {
    for (const Screen& s : l.screens) add(s);
  }
  return read;
}

}  // namespace app::lessons
