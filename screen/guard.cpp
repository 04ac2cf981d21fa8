/*
 * Gives the program file calls that leave their I/O result in FileResult and answer true or false,
 * loads a whole file into one heap block, and hooks Ctrl-Break, heap errors and program exit.
 * InitGuard must run before RestoreBreakVector or GuardExit, because both put back the handlers it
 * saved.
 */
#include "screen/guard.h"

#include <cstring>

#include "platform/heap.h"
#include "platform/interrupts.h"
#include "platform/ports.h"
#include "platform/power_on.h"
#include "platform/whole_file.h"

namespace screen {

std::uint16_t FileResult = 0;

namespace {

platform::InterruptHandler saved_break = nullptr;
platform::ExitProcedure saved_exit = nullptr;

const platform::PowerOnValues kPowerOn(1, "screen/guard", FileResult, saved_break, saved_exit);

// Ctrl-Break: changes nothing the program reads.
void BreakHandler() {}

void GuardExit() {
  platform::SetExitProc(saved_exit);
  platform::SetIntVec(platform::kVecCtrlBreak, saved_break);
  // Clears bits 0 and 1, the PC speaker's gate and data bits, and keeps the others, so a tone
  // still sounding stops.
  platform::OutPort(0x61, static_cast<std::uint8_t>(platform::InPort(0x61) & 0xFC));
}

}  // namespace

void RestoreBreakVector() { platform::SetIntVec(platform::kVecCtrlBreak, saved_break); }

int HeapErrorHook(std::uint16_t) { return HeapReturnsNil ? 1 : 0; }

// Call it once: a second call would save BreakHandler and GuardExit as the handlers to put back,
// and the original ones would be lost.
void InitGuard() {
  saved_break = platform::GetIntVec(platform::kVecCtrlBreak);
  platform::SetIntVec(platform::kVecCtrlBreak, BreakHandler);
  saved_exit = platform::GetExitProc();
  platform::SetExitProc(GuardExit);
  platform::SetHeapError(HeapErrorHook);
}

std::uint8_t* LoadWholeFile(const std::string& name, std::uint16_t& size) {
  size = 0;
  platform::File f;
  const auto length = platform::OpenWholeFile(f, name, [](std::int32_t n) -> const char* {
    return n <= 0                                                   ? "is empty"
           : n > static_cast<std::int32_t>(platform::kMaxHeapBlock) ? "is larger than one heap block"
                                                                    : nullptr;
  });
  if (!length) return nullptr;
  platform::HeapBlock block(*length);
  if (!block) {
    platform::CloseUnread(f);
    return nullptr;
  }
  if (!platform::NoteReadEnd(name, platform::ReadWholeAndClose(f, block.Data(), *length))) return nullptr;
  // The size is set only after a complete read, so every failing path leaves it 0.
  size = *length;
  return block.Release();
}

bool TryOpen(platform::File& f) {
  // A record size of 1 makes later counts and positions plain bytes.
  f.Reset(1);
  FileResult = static_cast<std::uint16_t>(platform::IOResult());
  return FileResult == 0;
}

bool TryClose(platform::File& f) {
  f.Close();
  FileResult = static_cast<std::uint16_t>(platform::IOResult());
  return FileResult == 0;
}

bool TryRead(platform::File& f, void* buf, std::uint16_t count) {
  std::uint16_t got = 0;
  f.BlockRead(buf, count, &got);
  FileResult = static_cast<std::uint16_t>(platform::IOResult());
  // Reaching the end of the file early is no I/O error, so the count is compared: 60 bytes got of
  // 100 asked gives 234.
  if (FileResult == 0 && CheckReadCount && got != count) FileResult = kShortRead;
  if (FileResult == 0) return true;
  f.Close();
  // Takes the result of the close so that it can't reach the next operation; FileResult keeps the
  // read error.
  platform::IOResult();
  return false;
}

bool TrySeek(platform::File& f, std::int32_t pos) {
  f.Seek(pos);
  FileResult = static_cast<std::uint16_t>(platform::IOResult());
  if (FileResult == 0) return true;
  f.Close();
  platform::IOResult();
  return false;
}

void AddToWord(void* w, std::int16_t n) {
  std::uint16_t v = WordAt(w);
  // The sum wraps at 16 bits: 5 plus -7 gives 65534.
  v = static_cast<std::uint16_t>(v + static_cast<std::uint16_t>(n));
  std::memcpy(w, &v, 2);
}

std::uint16_t WordAt(const void* w) {
  std::uint16_t v;
  std::memcpy(&v, w, 2);
  return v;
}

}  // namespace screen
