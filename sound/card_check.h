// Finding the card: its chips at SbBase, the port it answers on, its line.
#pragma once

#include <cstdint>

namespace sound {

// Flags of what answers at SbBase: kCardCms, kCardFm, kCardDsp.
std::uint16_t CheckCard();
// CheckCard at 220h to 260h, stopping at the first answer, else at 210h;
// SbBase keeps the last port tried.
std::uint16_t ScanPorts();
// The interrupt line (2, 3, 5 or 7) the DSP raises, or 0; also put in SbIrq.
std::uint16_t ScanIrq();
// 0 when the DSP answers the reset pulse with AAh, else 1.
std::uint16_t ResetDsp();

}  // namespace sound
