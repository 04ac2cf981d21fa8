// Runs chapters, their menus and lessons from their scripts.
#pragma once

#include "app/lessons/animation.h"
#include "app/lessons/vocabulary.h"

namespace app::lessons {

// Runs one step; false when it ends the lesson (Esc at a WE).
bool RunStep(const Step& s);
// Runs steps in order; false when a WE step ended with Esc.
bool RunSteps(const Steps& steps);
void RunLesson(const Lesson& lesson);
void RunChapterScript(const Chapter& chapter);
// Plays an animation; false when an Esc at one of its own WE waits ended the lesson.
bool PlayAnimation(const Animation& animation);

// Animations on the screen: the player that PlayAnimation gives them.
class ScreenPlayer final : public Player {
 public:
  void Do(const Step& s) override;
  void Wait(std::uint32_t ms) override;
  void WaitDF(std::uint32_t ms) override;
  bool KeyWaiting() override;
  bool InputWaiting() override;
  void DropKey() override;
  int Random3() override;
  void Tone(std::uint16_t hz) override;
  void ToneOff() override;
  void Circle(Point c, std::int16_t r) override;
  void Line(Box b) override;
  void Bar(Box b, std::uint8_t colour) override;
  char GetLastKey() override;
  void SetLastKey(char key) override;
  // An Esc in one of the animation's own WE waits ends the lesson.
  bool Ended() const { return ended_; }

 private:
  bool ended_ = false;
};

}  // namespace app::lessons
