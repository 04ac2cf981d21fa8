/*
 * Brings the sound card up, speaks voice files through it and shuts it down at exit. InitSoundCard
 * must come before InitVoice, since it discards the voice component's state; InitVoice then finds
 * the card, starts the component and the FM chip, and hooks the exit procedure and the timer tick,
 * which VoiceExit gives back. PlayVoiceFile loads a file, reports its faults, resets the timer and
 * calls PlayVoice, which waits on VoiceStatus until the component clears it.
 */
#include "sound/voice.h"

#include <algorithm>
#include <string>

#include "platform/damaged_files.h"
#include "platform/dos.h"
#include "platform/heap.h"
#include "platform/interrupts.h"
#include "platform/ports.h"
#include "platform/power_on.h"
#include "platform/wait.h"
#include "platform/whole_file.h"
#include "sound/card_check.h"
#include "sound/fm_component.h"
#include "sound/instruments.h"
#include "sound/sound_state.h"
#include "sound/voc_file.h"
#include "sound/voice_component.h"

namespace sound {
namespace {

platform::InterruptHandler g_saved_tick = nullptr;
platform::ExitProcedure g_saved_exit = nullptr;

const platform::PowerOnValues kPowerOn(3, "sound/voice", SbBase, SbIrq, CardFlags, VoiceReady, VoiceFm, MusicFm,
                                       VoiceStatus, g_saved_tick, g_saved_exit);

// The timer tick while no tune plays: only the handler found at start.
void PassThroughTick() {
  if (g_saved_tick) g_saved_tick();
}

bool IsDigit1To6(char c) { return c >= '1' && c <= '6'; }

}  // namespace

// A divisor of 0 counts as 65536, about 18.2 ticks a second. The mode byte must come first, then
// the low and the high byte.
void SetNormalTimerRate() {
  platform::OutPort(0x43, 0x36);
  platform::OutPort(0x40, 0);
  platform::OutPort(0x40, 0);
}

void InitSoundCard() {
  SbBase = kDefaultSbBase;
  SbIrq = kDefaultSbIrq;
  ForgetVoiceComponent();
}

void ParseBlaster() {
  SbBase = kDefaultSbBase;
  const std::string s = platform::GetEnv("BLASTER");
  const std::size_t len = s.size();
  if (len == 0) return;
  // Positions are counted from 1, as in the text.
  auto at = [&](std::size_t i) { return i >= 1 && i <= len ? s[i - 1] : '\0'; };
  std::size_t i = 1;
  while (i < len) {
    while (i < len && static_cast<unsigned char>(at(i)) <= ' ') ++i;
    const char letter = at(i);
    if (letter == 'A') {
      if (at(i + 1) == '2' && at(i + 3) == '0' && IsDigit1To6(at(i + 2))) {
        // The middle digit counts sixteens: A240 gives 200h + 16 * 4 = 240h.
        SbBase = static_cast<std::uint16_t>(0x200 + 16 * (at(i + 2) - '0'));
      }
    } else if (letter == 'I') {
      const char d = at(i + 1);
      if (d >= '0' && d <= '9') SbIrq = static_cast<std::uint16_t>(d - '0');
    }
    while (i<len&& static_cast<unsigned char>(at(i))> ' ') ++i;
  }
}

bool FmAnswers(std::uint16_t flags) {
  if (flags == 0) return false;
  bool fm = flags & kCardFm;
  for (int tries = 0; !fm && tries < 65; ++tries) {
    platform::Delay(10);
    fm = CheckCard() & kCardFm;
  }
  return fm;
}

std::uint16_t VoiceDriverInit() {
  const std::uint16_t result = CallVoiceComponent(kVoiceInit);
  VoiceArgs status;
  // PlayVoice depends on this pointer: without it the component could not set VoiceStatus, and the
  // wait for the end of the sound would stop at once.
  status.status = &VoiceStatus;
  CallVoiceComponent(kVoiceStatusWord, status);
  return result;
}

std::uint16_t VoiceSpeaker(std::uint16_t on) {
  VoiceArgs a;
  a.value = on;
  return CallVoiceComponent(kVoiceSetSpeaker, a);
}

std::uint16_t VoiceOutput(std::span<const std::uint8_t> blocks) {
  VoiceArgs a;
  a.data = blocks;
  return CallVoiceComponent(kVoiceOutput, a);
}

std::uint16_t VoiceTerminate() { return CallVoiceComponent(kVoiceTerminate); }

// Must run once only: a second run would save PassThroughTick as the earlier handler, and it would
// then call itself.
void InitVoice() {
  ParseBlaster();
  CardFlags = CheckCard();
  VoiceReady = false;
  if ((CardFlags & kCardDsp) && ScanIrq() != 0) {
    // The component is loaded and told where the card is.
    LoadVoiceComponent();
    VoiceArgs a;
    // Port and line must be set before VoiceDriverInit, which resets the card at that port and
    // hooks that line's interrupt.
    a.value = SbBase;
    CallVoiceComponent(kVoiceSetPort, a);
    a.value = SbIrq;
    CallVoiceComponent(kVoiceSetIrq, a);
    if (VoiceDriverInit() == 0) {
      VoiceSpeaker(0);
      VoiceReady = true;
    }
  }
  // Checked whether or not the voice component started, so a card can have music without speech.
  VoiceFm = FmAnswers(CardFlags);
  if (VoiceFm) {
    FmInit();
    FmSetInstruments(ProgramInstruments());
  }
  g_saved_exit = platform::GetExitProc();
  platform::SetExitProc(VoiceExit);
  g_saved_tick = platform::GetIntVec(platform::kVecUserTick);
  SetNormalTimerRate();
  platform::SetIntVec(platform::kVecUserTick, PassThroughTick);
}

bool PlayVoice(std::span<const std::uint8_t> buf) {
  if (!VoiceReady || buf.data() == nullptr) return false;
  if (buf.size() < 22) return false;  // no room for the offset word
  // The word at byte 20, low byte first, is where the blocks start: 1Ah 00h means 26, right after
  // the header. An offset past the end gives an empty span.
  const std::size_t start = buf[20] | (buf[21] << 8);
  const std::span<const std::uint8_t> blocks =
      start <= buf.size() ? buf.subspan(start) : std::span<const std::uint8_t>{};
  VoiceSpeaker(1);
  const bool result = VoiceOutput(blocks) == 0;
  if (result) {
    while (VoiceStatus != 0) platform::WaitPass();
  }
  VoiceSpeaker(0);
  return result;
}

std::uint8_t* LoadFileToHeap(const std::string& name, std::uint16_t& size) {
  size = 0;
  platform::File f;
  const auto length = platform::OpenWholeFile(f, name, [](std::int32_t n) -> const char* {
    return n < 0 ? "cannot be read" : n >= 65536 ? "is 64 KB or longer" : nullptr;
  });
  if (!length) return nullptr;
  platform::HeapBlock block(*length);
  if (!block) {
    platform::CloseUnread(f);
    // A missing block has two causes, and only the empty file is reported; a heap without room is
    // not the file's fault.
    if (*length == 0) platform::ReportDamagedFile(name, "is empty");
    return nullptr;
  }
  if (!platform::NoteReadEnd(name, platform::ReadWholeAndClose(f, block.Data(), *length))) return nullptr;
  size = *length;
  return block.Release();
}

// Returns the end of a sentence that follows the file's name in the damage report. The length test
// comes first, so the signature and the offset word can be read without running past the end.
std::string VoiceFileFault(std::span<const std::uint8_t> file) {
  if (file.size() < kVocHeaderSize ||
      !std::equal(kVocSignature.begin(), kVocSignature.end(), file.begin(),
                  [](char a, std::uint8_t b) { return static_cast<std::uint8_t>(a) == b; }))
    return "is not a voice file";
  const std::size_t start = file[20] | (file[21] << 8);
  if (start > file.size()) return "has its first block past its end";
  switch (ParseVoiceBlocks(file.subspan(start)).error) {
    case VocError::kNone:
      return {};
    case VocError::kCutShort:
      return "is cut short";
    case VocError::kUnknownBlock:
      return "holds a block of an unknown type";
    case VocError::kUnsupported:
      return "holds sound the card cannot play";
    case VocError::kBadRepeat:
      return "holds a repeat that does not close";
  }
  return {};
}

void PlayVoiceFile(const std::string& name) {
  std::uint16_t size = 0;
  std::uint8_t* data = LoadFileToHeap(name, size);
  // Frees the block on return. That must not happen earlier, because the component reads from it
  // until PlayVoice comes back.
  const platform::HeapBlock block = platform::HeapBlock::Adopt(data, size);
  const std::span<const std::uint8_t> file =
      data ? std::span<const std::uint8_t>(data, size) : std::span<const std::uint8_t>{};
  if (data) {
    // Only reports: the file still goes to PlayVoice, where the component makes its own decision
    // to refuse it.
    if (const std::string fault = VoiceFileFault(file); !fault.empty()) platform::ReportDamagedFile(name, fault);
  }
  ResetSoundTimer();
  PlayVoice(file);
}

void ResetSoundTimer() {
  if (VoiceFm) {
    for (std::uint8_t ch = 0; ch < 16; ++ch) FmNoteOff(ch, 0, 0);
  } else {
    // Clears bits 0 and 1, the timer gate and the speaker's data line, and leaves the rest of the
    // port alone.
    platform::OutPort(0x61, static_cast<std::uint8_t>(platform::InPort(0x61) & 0xFC));
  }
  SetNormalTimerRate();
}

void VoiceExit() {
  platform::SetExitProc(g_saved_exit);
  // The start handler returns before the FM chip and the component are shut down, so no later tick
  // enters this module.
  platform::SetIntVec(platform::kVecUserTick, g_saved_tick);
  if (VoiceFm) {
    FmAllNotesOff();
    FmReset();
  }
  // A tune on the speaker may have been stopped half-way: the DOS clock must
  // not go on at its rate.
  SetNormalTimerRate();
  if (VoiceFm) ResetDsp();
  if (VoiceReady) VoiceTerminate();
  // The program ends with the exit code it already has: a failed end keeps
  // its code, and a run-time error is still reported.
}

}  // namespace sound
