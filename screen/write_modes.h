// The write modes as combining operations, chosen once per primitive.
#pragma once

#include <cstdint>

namespace screen::detail {

struct OpCopy {
  static void Put(std::uint8_t& p, std::uint8_t c) { p = c; }
};
struct OpXor {
  static void Put(std::uint8_t& p, std::uint8_t c) { p ^= c; }
};
struct OpOr {
  static void Put(std::uint8_t& p, std::uint8_t c) { p |= c; }
};
struct OpAnd {
  static void Put(std::uint8_t& p, std::uint8_t c) { p &= c; }
};
struct OpNot {
  static void Put(std::uint8_t& p, std::uint8_t c) { p = static_cast<std::uint8_t>(~c); }
};
struct OpSkipZero {
  static void Put(std::uint8_t& p, std::uint8_t c) {
    if (c != 0) p = c;
  }
};

// Calls f with the operation of `mode` (0 to 5; anything else copies).
template <class F>
decltype(auto) WithWriteMode(std::uint16_t mode, F&& f) {
  switch (mode) {
    case 1:
      return f(OpXor{});
    case 2:
      return f(OpOr{});
    case 3:
      return f(OpAnd{});
    case 4:
      return f(OpNot{});
    case 5:
      return f(OpSkipZero{});
    default:
      return f(OpCopy{});
  }
}

}  // namespace screen::detail
