// The BIOS keyboard buffer and the console module's key reading.
#pragma once

#include <array>
#include <cstdint>

#include "formats/keys.h"

namespace platform {

struct Keystroke {
  std::uint8_t scan;
  std::uint8_t ascii;  // 0 for an extended key
};

// The BIOS type-ahead buffer: 15 keystrokes.
class KeyBuffer {
 public:
  static constexpr int kCapacity = 15;
  bool Empty() const { return count_ == 0; }
  int Count() const { return count_; }
  bool Push(Keystroke k);  // false (the BIOS beeps) when full
  Keystroke Pop();
  Keystroke Front() const { return keys_[head_]; }
  void Clear() {
    head_ = 0;
    count_ = 0;
  }

 private:
  std::array<Keystroke, kCapacity> keys_{};
  int head_ = 0;
  int count_ = 0;
};

// Console module: true when a key is waiting (counts a keyboard poll).
// The 0000h keystroke the BIOS leaves after a Ctrl-Break is passed over, so
// that a break the program ignores does not read as a key either.
bool KeyPressed();
// Console module: waits for a key; an extended key reads as 0, then its scan code.
char ReadKey();

// Scan codes of the keys the program uses.
using formats::kScanDown;
using formats::kScanEnter;
using formats::kScanEsc;
using formats::kScanLeft;
using formats::kScanRight;
using formats::kScanUp;

}  // namespace platform
