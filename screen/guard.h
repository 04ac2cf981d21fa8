// The guard module: guarded file operations, whole-file loading, the
// Ctrl-Break guard, the heap-error hook and its exit procedure.
#pragma once

#include <cstdint>
#include <string>

#include "platform/dos.h"

namespace screen {

// I/O result of the last guarded operation; 234 for a short block read.
extern std::uint16_t FileResult;
inline constexpr bool CheckReadCount = true;
inline constexpr bool HeapReturnsNil = true;
inline constexpr std::uint16_t kShortRead = 234;

// Starts the module: Ctrl-Break guard, exit procedure, heap-error hook.
void InitGuard();

// Puts back the Ctrl-Break vector found at start-up.
void RestoreBreakVector();

// A heap block holding the whole file (Size its length), or nil and Size 0.
// The caller frees it with platform::FreeMem(p, Size). A file that is missing,
// empty, too large or unreadable is reported as damaged; a full heap is not.
std::uint8_t* LoadWholeFile(const std::string& name, std::uint16_t& size);

bool TryOpen(platform::File& f);
bool TryClose(platform::File& f);
// A false result has closed the file.
bool TryRead(platform::File& f, void* buf, std::uint16_t count);
bool TrySeek(platform::File& f, std::int32_t pos);

// 16-bit values at any address inside a loaded block (little-endian, unaligned).
void AddToWord(void* w, std::int16_t n);
std::uint16_t WordAt(const void* w);

// The module's heap-error hook (also used by the picture module).
int HeapErrorHook(std::uint16_t size);

}  // namespace screen
