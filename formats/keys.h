// Key codes: the characters the program reads and the scan codes of the keys.
#pragma once

#include <cstdint>

namespace formats {

inline constexpr char kEnterChar = 13;
inline constexpr char kEscChar = 27;

inline constexpr std::uint8_t kScanEsc = 0x01;
inline constexpr std::uint8_t kScanOne = 0x02;  // the main block's digit row starts here
inline constexpr std::uint8_t kScanBackspace = 0x0E;
inline constexpr std::uint8_t kScanTab = 0x0F;
inline constexpr std::uint8_t kScanQ = 0x10;  // first key of the top letter row
inline constexpr std::uint8_t kScanEnter = 0x1C;
inline constexpr std::uint8_t kScanA = 0x1E;          // first key of the middle letter row
inline constexpr std::uint8_t kScanBackslash = 0x2B;  // first key of the bottom letter row
inline constexpr std::uint8_t kScanPadSlash = 0x35;   // the keypad's / shares the main block's
inline constexpr std::uint8_t kScanPadStar = 0x37;
inline constexpr std::uint8_t kScanSpace = 0x39;
inline constexpr std::uint8_t kScanF1 = 0x3B;  // F1..F10 follow one another
inline constexpr std::uint8_t kScanHome = 0x47;
inline constexpr std::uint8_t kScanUp = 0x48;
inline constexpr std::uint8_t kScanPageUp = 0x49;
inline constexpr std::uint8_t kScanPadMinus = 0x4A;
inline constexpr std::uint8_t kScanLeft = 0x4B;
inline constexpr std::uint8_t kScanPad5 = 0x4C;
inline constexpr std::uint8_t kScanRight = 0x4D;
inline constexpr std::uint8_t kScanPadPlus = 0x4E;
inline constexpr std::uint8_t kScanEnd = 0x4F;
inline constexpr std::uint8_t kScanDown = 0x50;
inline constexpr std::uint8_t kScanPageDown = 0x51;
inline constexpr std::uint8_t kScanInsert = 0x52;
inline constexpr std::uint8_t kScanDelete = 0x53;
// The BIOS's own codes for shifted keys that have no character.
inline constexpr std::uint8_t kScanShiftF1 = 0x54;
inline constexpr std::uint8_t kScanCtrlF1 = 0x5E;
inline constexpr std::uint8_t kScanAltF1 = 0x68;
inline constexpr std::uint8_t kScanAlt1 = 0x78;  // Alt+1..Alt+9 follow one another
inline constexpr std::uint8_t kScanAlt0 = 0x81;

}  // namespace formats
