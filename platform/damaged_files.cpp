/*
 * Turns failures met on data files into a list of names, each with a phrase saying what is wrong,
 * held by the current machine. Opening and reading faults get their words from FileErrorText and
 * reach the list through ReportDamagedFile.
 */
#include "platform/damaged_files.h"

#include <algorithm>

#include "platform/dos.h"
#include "platform/filesystem.h"
#include "platform/machine.h"

namespace platform {

bool DamagedFiles::Note(const std::string& name, const std::string& what) {
  // Case does not count: after "a.dat", a note for "A.DAT" changes nothing, and the first spelling
  // and reason stay.
  const std::string key = UpperDosName(name);
  if (std::any_of(files_.begin(), files_.end(), [&](const DamagedFile& f) { return UpperDosName(f.name) == key; }))
    return false;
  files_.push_back({name, what});
  return true;
}

std::string FileErrorText(int dos_error) {
  switch (dos_error) {
    case kErrFileNotFound:
    case kErrPathNotFound:
      return "is missing";
    case kErrAccessDenied:
      return "cannot be opened (access denied)";
    case kErrDiskRead:
      return "cannot be read";
    case kErrNotRegularFile:
      return "is not a regular file";
    case kErrIsFolder:
      return "is a folder, not a file";
    case kErrLinkLoop:
      return "is a link that leads round in a loop";
    case kErrLinkToNothing:
      return "is a link to a file that does not exist";
    case kErrLinkOutside:
      return "is a link out of the data folder";
    case kErrFolderNotFlushed:
      return "was replaced, but its folder could not be flushed to the disk";
    default:
      return "cannot be read (error " + std::to_string(dos_error) + ")";
  }
}

void ReportDamagedFile(const std::string& name, const std::string& what) {
  Machine::Current().damaged_files.Note(name, what);
}

bool OpenDataFile(File& f, const std::string& name) {
  f.Assign(name);
  f.Reset(1);
  // Reading the result also clears it, so one unusable file does not block the file operations
  // that follow.
  if (const int err = IOResult(); err != 0) {
    ReportDamagedFile(name, FileErrorText(err));
    return false;
  }
  return true;
}

void ReportReadFault(const std::string& name, int dos_error) {
  // A dos_error of 0 means the read itself succeeded but gave too few bytes.
  ReportDamagedFile(name, dos_error ? FileErrorText(dos_error) : "is cut short");
}

}  // namespace platform
