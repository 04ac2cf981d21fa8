#include "host/mickeys.h"

namespace host {

int MickeyCounter::Take(int& rest, int units) const {
  rest += units;
  // Division truncates toward zero, so the remainder keeps the sign of the motion.
  const int m = rest / units_;
  rest -= m * units_;
  return m;
}

MickeyCounter::Mickeys MickeyCounter::Add(int dx_units, int dy_units) {
  return {Take(rest_x_, dx_units), Take(rest_y_, dy_units)};
}

}  // namespace host
