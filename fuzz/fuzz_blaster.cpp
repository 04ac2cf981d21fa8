// The BLASTER variable and the first command-line parameter (/B2x0, /S) of
// any content, on a PC whose card sits at a port and line the first byte
// chooses. The input after that byte is the variable up to a zero byte, then
// the parameter. The card's port and line stay among those a card can have,
// and /S keeps the tunes off the FM chip.
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "platform/dos.h"
#include "sound/music_device.h"
#include "sound/sound_state.h"
#include "sound/voice.h"
#include "tests/test_machine.h"

namespace {

bool CardPort(std::uint16_t port) { return port >= 0x210 && port <= 0x260 && port % 0x10 == 0; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1 || size > 512) return 0;
  const std::string rest(reinterpret_cast<const char*>(data + 1), size - 1);
  const std::size_t zero = rest.find('\0');
  const std::string blaster = rest.substr(0, zero);
  const std::string param = zero == std::string::npos ? std::string() : rest.substr(zero + 1);
  platform::MachineConfig cfg;
  static constexpr int kLines[] = {2, 3, 5, 7};
  cfg.sound_card.present = (data[0] & 0x80) == 0;
  cfg.sound_card.port = static_cast<std::uint16_t>(0x210 + 0x10 * (data[0] % 6));
  cfg.sound_card.irq = kLines[(data[0] >> 3) % 4];
  cfg.environment["BLASTER"] = blaster;
  if (!param.empty()) cfg.args = {param};
  {
    testing_support::TestMachine tm(cfg);
    sound::ParseBlaster();
    fuzzing::Check(CardPort(sound::SbBase) && sound::SbIrq <= 9);
    sound::InitSoundCard();
    sound::InitVoice();
    fuzzing::Check(CardPort(sound::SbBase) && sound::SbIrq <= 9);
    fuzzing::Check(!sound::VoiceReady || cfg.sound_card.present);
    sound::DetectMusicDevice();
    fuzzing::Check(CardPort(sound::SbBase));
    if (param == "/S" || param == "/s" || !cfg.sound_card.present) fuzzing::Check(!sound::MusicFm);
    sound::VoiceExit();
  }
  return 0;
}
