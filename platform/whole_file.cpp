/*
 * Opens a whole data file, tests its length against the loader's limit and the largest free heap
 * block, reads it into the caller's block and closes it. The I/O result is taken after the length,
 * the read and each close, so an error stays with its own step.
 */
#include "platform/whole_file.h"

#include "platform/damaged_files.h"
#include "platform/heap.h"

namespace platform {

std::optional<std::uint16_t> OpenWholeFile(File& f, const std::string& name, LengthFault fault_of) {
  if (!OpenDataFile(f, name)) return std::nullopt;
  const std::int32_t length = f.FileSize();
  // The I/O result is tested first, so fault_of judges only a length that was read without error.
  const char* fault = IOResult() != 0 ? "cannot be read" : fault_of(length);
  if (fault || static_cast<std::uint32_t>(length) > MaxAvail()) {
    CloseUnread(f);
    if (fault) ReportDamagedFile(name, fault);
    return std::nullopt;
  }
  return static_cast<std::uint16_t>(length);
}

void CloseUnread(File& f) {
  f.Close();
  IOResult();
}

ReadEnd ReadWholeAndClose(File& f, void* block, std::uint16_t size) {
  ReadEnd end;
  std::uint16_t got = 0;
  f.BlockRead(block, size, &got);
  end.read_error = IOResult();
  end.cut_short = end.read_error == 0 && got < size;
  f.Close();
  end.close_error = IOResult();
  return end;
}

bool NoteReadEnd(const std::string& name, const ReadEnd& end) {
  if (end.ReadWhole() && end.close_error == 0) return true;
  ReportReadFault(name, end.FirstError());
  return false;
}

}  // namespace platform
