// A voice file of any content played through the card as the quiz plays it:
// loaded, checked, handed to the voice component and waited for. A run longer
// than 3 s of the PC's time is cut off there. A file is named as damaged
// exactly when it fails the check, and a file the component played leaves the
// card silent and the heap as it was.
#include <cstdint>
#include <span>
#include <vector>

#include "fuzz_support.h"
#include "platform/heap.h"
#include "platform/machine.h"
#include "platform/sound_card.h"
#include "sound/sound_state.h"
#include "sound/voice.h"
#include "tests/test_machine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 16384) return 0;
  platform::MachineConfig cfg;
  cfg.max_time_ns = 3'000'000'000u;
  {
    testing_support::TestMachine tm(cfg);
    platform::Machine& m = tm.machine();
    // As the program's modules set it: a heap request that cannot be met gives nil.
    platform::SetHeapError(fuzzing::NilOnHeapError);
    sound::InitSoundCard();
    sound::InitVoice();
    fuzzing::Check(sound::VoiceReady);
    const std::vector<std::uint8_t> file(data, data + size);
    tm.fs().Put("tov.voc", file);
    const std::size_t blocks = m.heap.BlocksInUse();
    bool cut_off = false;
    try {
      sound::PlayVoiceFile("tov.voc");
    } catch (const platform::TimeLimitReached&) {
      cut_off = true;
    }
    const bool damaged = size == 0 || !sound::VoiceFileFault(file).empty();
    fuzzing::Check(m.damaged_files.Empty() == !damaged);
    if (!cut_off) {
      fuzzing::Check(m.heap.BlocksInUse() == blocks);
      fuzzing::Check(sound::VoiceStatus == 0);
      fuzzing::Check(!m.sound_card->dsp.SpeakerOn());
      sound::VoiceExit();
    }
  }
  return 0;
}
