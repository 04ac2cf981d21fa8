// Data files found unusable during a run: each is named once, with what is
// wrong with it, for the host to report when the run ends.
#pragma once

#include <string>
#include <vector>

namespace platform {

// The exit status of a run that ended well but met data files it could not use.
inline constexpr int kExitDamagedData = 3;

struct DamagedFile {
  std::string name;
  std::string what;
};

class DamagedFiles {
 public:
  // Notes the file; false (and nothing changes) when it was noted before.
  bool Note(const std::string& name, const std::string& what);
  const std::vector<DamagedFile>& List() const { return files_; }
  bool Empty() const { return files_.empty(); }

 private:
  std::vector<DamagedFile> files_;
};

// What a DOS error number met while opening or reading a data file says of it.
std::string FileErrorText(int dos_error);

// Notes on the current machine that a data file cannot be used.
void ReportDamagedFile(const std::string& name, const std::string& what);

class File;
// Opens a data file for reading in records of one byte; one that cannot be
// opened is noted, and the I/O result is taken.
bool OpenDataFile(File& f, const std::string& name);
// Notes a read that met a DOS error, or gave fewer bytes than the file holds.
void ReportReadFault(const std::string& name, int dos_error);

}  // namespace platform
