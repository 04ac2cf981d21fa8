// DOS and the run-time library: files, environment, command line, exit
// procedures, the millisecond delay and the clock-seeded random generator.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/filesystem.h"

namespace platform {

// ---- Files ({$I-} style: an operation sets the I/O result; while it is not
// 0, further file operations do nothing until IOResult reads and clears it).
int IOResult();
// Sets the pending I/O result, if none is pending.
void SetInOutRes(int code);

class File {
 public:
  File() = default;
  File(const File&) = delete;
  File& operator=(const File&) = delete;
  File(File&&) noexcept = default;
  File& operator=(File&&) noexcept = default;
  ~File();

  void Assign(std::string name);
  const std::string& Name() const { return name_; }
  bool IsOpen() const { return handle_ != nullptr; }

  void Reset(std::uint16_t record_size = 128);    // open for reading
  void Rewrite(std::uint16_t record_size = 128);  // create or truncate for writing
  // Rewrite of a name that must be free: no file is opened and no link followed.
  void RewriteNew(std::uint16_t record_size = 128);
  // DOS function 68h: what was written goes through to the disk.
  void Commit();
  // Counts are in records; `got` receives the records moved. Without `got`, a
  // short transfer is I/O error 100 (read) or 101 (write).
  void BlockRead(void* buf, std::uint16_t count, std::uint16_t* got = nullptr);
  void BlockWrite(const void* buf, std::uint16_t count, std::uint16_t* written = nullptr);
  void Seek(std::int32_t record);
  std::int32_t FileSize();
  std::int32_t FilePos();
  void Close();

 private:
  bool Check();
  void Create(OpenMode mode, std::uint16_t record_size);
  std::string name_;
  std::unique_ptr<HostFile> handle_;
  std::uint16_t record_size_ = 128;
};

int EraseFile(const std::string& name);
int ReplaceFile(const std::string& from, const std::string& to);
// A name of this run's own for a new file that will take the place of `name`;
// the ones left for `name` by runs that ended are removed first.
std::string FreshTemporaryName(const std::string& name);

// Writes a line to the standard error handle.
void WriteStdErr(const std::string& line);

// ---- Environment and command line.
std::string GetEnv(const std::string& name);
int ParamCount();
std::string ParamStr(int index);

// ---- The exit-procedure chain.
using ExitProcedure = void (*)();
// The run-time library's ExitProc variable.
ExitProcedure GetExitProc();
void SetExitProc(ExitProcedure proc);
int GetExitCode();
void SetExitCode(int code);
// The run-time error being reported, 0 if none.
int GetErrorCode();
void ClearRuntimeError();

// Thrown by Halt and RunError; caught where the program was started.
struct ProgramHalt {
  int code;
  bool runtime_error;
};
[[noreturn]] void Halt(int code);
[[noreturn]] void RunError(int code);

// ---- Time.
void Delay(std::uint32_t ms);  // exact; interrupts are served while it runs
// Time of day from the BIOS tick count.
struct TimeOfDay {
  int hour, minute, second, hundredths;
};
TimeOfDay GetTime();

// ---- The run-time library's random generator.
std::uint32_t GetRandSeed();
void SetRandSeed(std::uint32_t seed);
void Randomize();                           // seeds from the clock
std::uint16_t Random(std::uint16_t range);  // 0 .. range-1; 0 for 0

}  // namespace platform
