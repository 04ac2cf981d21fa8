// The general explanation: one page of text.
#pragma once

namespace app {

inline constexpr int kGeneralFirstRecord = 1950;
inline constexpr int kGeneralLastRecord = 1966;

}  // namespace app
