/*
 * Gives a program its DOS and run-time library services on top of the current Machine, whose rtl
 * member holds the pending I/O result, the exit procedure, the exit and error codes and the random
 * seed. A File hands its work to a HostFile opened by the machine's file system, turning records
 * into bytes and host errors into the pending result. Halt and RunError throw; RunProgram catches
 * them, runs the exit chain and works out the exit status.
 */
#include "platform/dos.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "platform/machine.h"

namespace platform {

// ---- Files.

int IOResult() {
  Machine& m = Machine::Current();
  const int r = m.rtl.in_out_res;
  m.rtl.in_out_res = 0;
  return r;
}

void SetInOutRes(int code) {
  Machine& m = Machine::Current();
  // The first error wins: a later one must not hide the cause before IOResult has read it.
  if (m.rtl.in_out_res == 0) m.rtl.in_out_res = code;
}

File::~File() {
  // The result of this close is dropped; a writer that must know whether its data got out calls
  // Close itself.
  if (handle_) handle_->Close();
}

void File::Assign(std::string name) { name_ = std::move(name); }

bool File::Check() {
  Machine& m = Machine::Current();
  m.NoteWork();
  return m.rtl.in_out_res == 0;
}

void File::Reset(std::uint16_t record_size) {
  if (!Check()) return;
  Machine& m = Machine::Current();
  if (handle_) handle_->Close();
  int err = 0;
  handle_ = m.fs->Open(name_, OpenMode::kRead, err);
  // A size of 0 becomes 1, since the transfers, FileSize and FilePos divide by it.
  record_size_ = record_size ? record_size : 1;
  if (!handle_) SetInOutRes(err ? err : kErrFileNotFound);
}

void File::Rewrite(std::uint16_t record_size) { Create(OpenMode::kCreate, record_size); }

void File::RewriteNew(std::uint16_t record_size) { Create(OpenMode::kCreateNew, record_size); }

void File::Create(OpenMode mode, std::uint16_t record_size) {
  if (!Check()) return;
  Machine& m = Machine::Current();
  if (handle_) handle_->Close();
  int err = 0;
  handle_ = m.fs->Open(name_, mode, err);
  record_size_ = record_size ? record_size : 1;
  if (!handle_) SetInOutRes(err ? err : kErrAccessDenied);
}

void File::Commit() {
  if (!Check()) return;
  if (!handle_) return SetInOutRes(kErrFileNotOpen);
  if (const int err = handle_->Commit()) SetInOutRes(err);
}

void File::BlockRead(void* buf, std::uint16_t count, std::uint16_t* got) {
  // Cleared before the checks, so a caller that passes `got` sees 0 records even when the read is
  // skipped or fails.
  if (got) *got = 0;
  if (!Check()) return;
  if (!handle_) return SetInOutRes(kErrFileNotOpen);
  const std::size_t want = std::size_t{count} * record_size_;
  std::size_t bytes = 0;
  const int err = handle_->Read(buf, want, bytes);
  if (err) return SetInOutRes(err);
  // Only whole records count: with 128-byte records, asking for 3 and getting 300 bytes gives 2.
  // The 44 bytes left over are in the buffer all the same, and the file position is past them.
  const auto records = static_cast<std::uint16_t>(bytes / record_size_);
  if (got) {
    *got = records;
  } else if (records != count) {
    SetInOutRes(kErrDiskRead);
  }
}

void File::BlockWrite(const void* buf, std::uint16_t count, std::uint16_t* written) {
  if (written) *written = 0;
  if (!Check()) return;
  if (!handle_) return SetInOutRes(kErrFileNotOpen);
  const std::size_t want = std::size_t{count} * record_size_;
  std::size_t bytes = 0;
  const int err = handle_->Write(buf, want, bytes);
  if (err) return SetInOutRes(err);
  const auto records = static_cast<std::uint16_t>(bytes / record_size_);
  if (written) {
    *written = records;
  } else if (records != count) {
    SetInOutRes(kErrDiskWrite);
  }
}

void File::Seek(std::int32_t record) {
  if (!Check()) return;
  if (!handle_) return SetInOutRes(kErrFileNotOpen);
  if (record < 0) return SetInOutRes(kErrDiskRead);
  // Widened to 64 bits before multiplying, so a high record number times the record size cannot
  // overflow.
  const int err = handle_->Seek(static_cast<std::uint64_t>(record) * record_size_);
  if (err) SetInOutRes(err);
}

std::int32_t File::FileSize() {
  if (!Check()) return 0;
  if (!handle_) {
    SetInOutRes(kErrFileNotOpen);
    return 0;
  }
  // A DOS size is a 32-bit count: a larger file reads as the largest.
  return static_cast<std::int32_t>(std::min<std::uint64_t>(handle_->Size() / record_size_, INT32_MAX));
}

std::int32_t File::FilePos() {
  if (!Check()) return 0;
  if (!handle_) {
    SetInOutRes(kErrFileNotOpen);
    return 0;
  }
  return static_cast<std::int32_t>(std::min<std::uint64_t>(handle_->Pos() / record_size_, INT32_MAX));
}

void File::Close() {
  if (!Check()) return;
  if (!handle_) return SetInOutRes(kErrFileNotOpen);
  const int err = handle_->Close();
  // The handle goes even when closing failed, so the File counts as closed and can be opened
  // again.
  handle_.reset();
  if (err) SetInOutRes(err);
}

int EraseFile(const std::string& name) { return Machine::Current().fs->Erase(name); }

int ReplaceFile(const std::string& from, const std::string& to) { return Machine::Current().fs->Replace(from, to); }

std::string FreshTemporaryName(const std::string& name) {
  FileSystem& fs = *Machine::Current().fs;
  // Leftovers go first, then the new name is made; no file is created here.
  fs.EraseStaleTemporaries(name);
  return fs.TemporaryName(name);
}

void WriteStdErr(const std::string& line) {
  // Without a current machine there is no setting to ask, and the line is written.
  if (Machine::HasCurrent() && !Machine::Current().config.messages) return;
  std::fprintf(stderr, "%s\n", line.c_str());
}

// ---- Environment and command line.

std::string GetEnv(const std::string& name) {
  const Machine& m = Machine::Current();
  for (const auto& [k, v] : m.config.environment) {
    if (UpperDosName(k) == UpperDosName(name)) return v;
  }
  return {};
}

int ParamCount() { return static_cast<int>(Machine::Current().config.args.size()); }

std::string ParamStr(int index) {
  const auto& args = Machine::Current().config.args;
  if (index == 0) return "ANATOMY.EXE";
  if (index < 1 || index > static_cast<int>(args.size())) return {};
  // The stored arguments leave out the program's name, so index 1 is args[0].
  return args[static_cast<std::size_t>(index - 1)];
}

// ---- Exit chain.

ExitProcedure GetExitProc() { return Machine::Current().rtl.exit_proc; }
void SetExitProc(ExitProcedure proc) { Machine::Current().rtl.exit_proc = proc; }
int GetExitCode() { return Machine::Current().rtl.exit_code; }
void SetExitCode(int code) { Machine::Current().rtl.exit_code = code; }
int GetErrorCode() { return Machine::Current().rtl.error_code; }
void ClearRuntimeError() { Machine::Current().rtl.error_code = 0; }

void Halt(int code) { throw ProgramHalt{code, false}; }
void RunError(int code) { throw ProgramHalt{code, true}; }

// ---- Time.

void Delay(std::uint32_t ms) { Machine::Current().Advance(std::uint64_t{ms} * 1000000u); }

TimeOfDay GetTime() {
  const Machine& m = Machine::Current();
  // The product needs 64 bits: the day's last tick, 1573039, times 6553600 is about 1.03e13.
  const std::uint64_t hundredths = std::uint64_t{m.bios.tick_count} * 65536u * 100u / kPitHz;
  return {static_cast<int>(hundredths / 360000), static_cast<int>(hundredths / 6000 % 60),
          static_cast<int>(hundredths / 100 % 60), static_cast<int>(hundredths % 100)};
}

// ---- Random generator.

std::uint32_t GetRandSeed() { return Machine::Current().rtl.rand_seed; }
void SetRandSeed(std::uint32_t seed) { Machine::Current().rtl.rand_seed = seed; }

void Randomize() {
  if (const auto& seed = Machine::Current().config.seed) return SetRandSeed(*seed);
  const TimeOfDay t = GetTime();
  // One byte each, hour on top: 01:02:03.04 gives the seed 0x01020304.
  SetRandSeed(static_cast<std::uint32_t>((t.hour << 24) | (t.minute << 16) | (t.second << 8) | t.hundredths));
}

std::uint16_t Random(std::uint16_t range) {
  Machine& m = Machine::Current();
  m.rtl.rand_seed = m.rtl.rand_seed * 134775813u + 1u;
  // Taking the top half of the 64-bit product scales the seed to 0 .. range-1 without a division.
  // From seed 0, Random(100) first makes the seed 1 and returns 0, then makes it 134775814 and
  // returns 3.
  return static_cast<std::uint16_t>((std::uint64_t{m.rtl.rand_seed} * range) >> 32);
}

// ---- Running the program.

int RunProgram(void (*program_main)()) {
  Machine& m = Machine::Current();
  auto note_halt = [&](const ProgramHalt& h) {
    m.rtl.exit_code = h.code;
    // A plain Halt leaves error_code alone, so an exit procedure that halts does not wipe out an
    // earlier run-time error.
    if (h.runtime_error) m.rtl.error_code = h.code;
  };
  bool time_out = false;
  try {
    program_main();
    // A normal return overrides a code set during the run; an exit procedure can still set
    // another.
    m.rtl.exit_code = 0;
  } catch (const ProgramHalt& h) {
    note_halt(h);
  } catch (const TimeLimitReached&) {
    time_out = true;
    m.config.max_time_ns = 0;
  }
  // The exit chain: each procedure is taken off before it runs; one that
  // halts sets the exit code and the chain goes on.
  int guard = 0;
  // At most 64 procedures run, so one that keeps putting itself back cannot hold the program for
  // ever.
  while (m.rtl.exit_proc && guard++ < 64) {
    ExitProcedure p = m.rtl.exit_proc;
    // Cleared before the call, not after, so that the procedure can install the next one with
    // SetExitProc.
    m.rtl.exit_proc = nullptr;
    try {
      p();
    } catch (const ProgramHalt& h) {
      note_halt(h);
    } catch (const TimeLimitReached&) {
      time_out = true;
    }
  }
  // Looked at after the chain, so an exit procedure that calls ClearRuntimeError keeps this line
  // from being written.
  if (m.rtl.error_code != 0) std::fprintf(stderr, "Runtime error %d\n", m.rtl.error_code);
  // Running out of time takes precedence over whatever exit code the program or its exit chain
  // set.
  if (time_out) return 124;
  return m.rtl.exit_code;
}

}  // namespace platform
