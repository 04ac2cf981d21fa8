/*
 * Picks the card's port from a /B switch or a scan, then sets up the FM chip if it answers.
 */
#include "sound/music_device.h"

#include <string>

#include "platform/dos.h"
#include "sound/card_check.h"
#include "sound/fm_component.h"
#include "sound/instruments.h"
#include "sound/sound_state.h"
#include "sound/voice.h"

namespace sound {

void DetectMusicDevice() {
  const std::string param = platform::ParamCount() >= 1 ? platform::ParamStr(1) : std::string();
  auto at = [&](std::size_t i) { return i < param.size() ? param[i] : '\0'; };
  if (param.size() >= 2 && param[0] == '/' && (param[1] == 'B' || param[1] == 'b')) {
    const char digit = at(3);
    if (at(2) != '2' || at(4) != '0' || digit < '1' || digit > '6') {
      SbBase = kDefaultSbBase;
    } else {
      // "/B240" has '4' as its digit, giving 210h + 16 * 3 = 240h.
      SbBase = static_cast<std::uint16_t>(0x210 + 16 * (digit - '1'));
    }
    CardFlags = CheckCard();
  } else {
    CardFlags = ScanPorts();
  }
  MusicFm = FmAnswers(CardFlags);
  // Overrides the detection, so the chip is left without setup and CardFlags still tells what was
  // found.
  if (param == "/S" || param == "/s") MusicFm = false;
  if (MusicFm) {
    FmInit();
    FmSetInstruments(ProgramInstruments());
  }
}

}  // namespace sound
