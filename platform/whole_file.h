// The steps the loaders of whole data files share: opening a file and taking
// its length against the loader's own limits, reading it into one block and
// closing it, and noting what went wrong.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/dos.h"

namespace platform {

// What a loader calls a file of `length` bytes it will not take, or nullptr.
using LengthFault = const char* (*)(std::int32_t length);

// Opens data file `name` in `f` and gives its length. A file that cannot be
// opened, or whose length cannot be read or is one `fault_of` names, is noted
// and gives nothing; so does one larger than the heap's largest free block,
// without a note. The file is then closed and the I/O result taken.
std::optional<std::uint16_t> OpenWholeFile(File& f, const std::string& name, LengthFault fault_of);

// Closes a file opened so that will not be read, taking the I/O result.
void CloseUnread(File& f);

// How a read of the whole file ended; the file is closed either way.
struct ReadEnd {
  int read_error = 0;  // the read's DOS error
  bool cut_short = false;
  int close_error = 0;  // the close's DOS error

  bool ReadWhole() const { return read_error == 0 && !cut_short; }
  // The first DOS error met, read or close.
  int FirstError() const { return read_error ? read_error : close_error; }
};

// Reads `size` bytes of `f` into `block`, then closes it; each I/O result is
// taken.
ReadEnd ReadWholeAndClose(File& f, void* block, std::uint16_t size);

// Notes file `name` when its read or close failed, or the read came short,
// with the first DOS error met; true when it was read whole and closed.
bool NoteReadEnd(const std::string& name, const ReadEnd& end);

}  // namespace platform
