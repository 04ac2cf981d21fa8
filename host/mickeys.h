// Host pointer motion turned into mouse mickeys, keeping the remainder so that
// slow movements add up.
#pragma once

namespace host {

// Host motion units (relative-mode counts) per mickey. The menu chooser moves
// one line for about 18 mickeys, so a line takes 144 units: a few millimetres
// of hand movement on a common desktop mouse.
inline constexpr int kHostUnitsPerMickey = 8;

class MickeyCounter {
 public:
  explicit MickeyCounter(int units_per_mickey = kHostUnitsPerMickey) : units_(units_per_mickey) {}
  struct Mickeys {
    int dx = 0;
    int dy = 0;
  };
  Mickeys Add(int dx_units, int dy_units);
  void Reset() { rest_x_ = rest_y_ = 0; }

 private:
  int Take(int& rest, int units) const;
  int units_;
  int rest_x_ = 0;
  int rest_y_ = 0;
};

}  // namespace host
