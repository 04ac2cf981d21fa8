// A named animation of the lessons: its procedure, written against a player
// so that the same procedure runs on the screen or is walked for its footprint.
#pragma once

#include <cstdint>

#include "app/lessons/vocabulary.h"

namespace app::lessons {

// What an animation does beyond the steps of the vocabulary.
class Player {
 public:
  virtual ~Player() = default;
  virtual void Do(const Step& s) = 0;
  virtual void Wait(std::uint32_t ms) = 0;    // fixed milliseconds
  virtual void WaitDF(std::uint32_t ms) = 0;  // times DelayFactor
  virtual bool KeyWaiting() = 0;
  virtual bool InputWaiting() = 0;  // a key, or a mouse event
  virtual void DropKey() = 0;       // reads a waiting keystroke and drops it, both codes of an extended key
  virtual int Random3() = 0;        // 0, 1 or 2
  virtual void Tone(std::uint16_t hz) = 0;
  virtual void ToneOff() = 0;
  virtual void Circle(Point centre, std::int16_t radius) = 0;  // in the current colour
  virtual void Line(Box from_to) = 0;                          // (x1, y1)-(x2, y2), current colour
  virtual void Bar(Box area, std::uint8_t colour) = 0;
  virtual char GetLastKey() = 0;
  virtual void SetLastKey(char key) = 0;
};

struct Animation {
  const char* name;
  void (*play)(Player&);
  // Two moments after its start, in milliseconds, that show it under way.
  std::uint32_t moment_a_ms;
  std::uint32_t moment_b_ms;
};

}  // namespace app::lessons
