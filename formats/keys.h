// Key codes: the characters the program reads and the scan codes of the keys.
#pragma once

#include <cstdint>

namespace formats {

inline constexpr char kEnterChar = 13;
inline constexpr char kEscChar = 27;

inline constexpr std::uint8_t kScanEsc = 0x01;
inline constexpr std::uint8_t kScanEnter = 0x1C;
inline constexpr std::uint8_t kScanUp = 0x48;
inline constexpr std::uint8_t kScanDown = 0x50;
inline constexpr std::uint8_t kScanLeft = 0x4B;
inline constexpr std::uint8_t kScanRight = 0x4D;

}  // namespace formats
