// A run-length line picture file of any content, shown in the lesson or the
// quiz mode. The first byte picks the picture number (so whether the first
// byte of the file is the row width) and the mode; the rest is the file. A
// file larger than the buffer ends the program as a failed step on its own
// file does.
#include <cstdint>
#include <string>
#include <vector>

#include "app/run_pictures.h"
#include "platform/dos.h"
#include "screen_fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  testing_support::TestMachine& tm = fuzzing::SharedMachine();
  platform::Machine& m = tm.machine();
  fuzzing::FillTail(m);
  const std::string number = std::to_string(1 + (data[0] & 0x3F) % 40);
  app::RunPicMode = data[0] & 0x80 ? app::RunPicModes::kQuiz : app::RunPicModes::kLesson;
  const std::vector<std::uint8_t> file(data + 1, data + size);
  tm.fs().files.clear();
  tm.fs().Put("tm" + number + ".dat", file);
  const bool fits = file.size() / app::kRunRecordSize * app::kRunRecordSize <= app::kRunBufferSize;
  try {
    app::ShowRunPicture(number);
    fuzzing::Check(fits);
    // A drawing never passes the visible screen.
    fuzzing::Check(fuzzing::TailUntouched(m));
  } catch (const platform::ProgramHalt& h) {
    fuzzing::Check(h.code == 1 && !fits);
  }
  fuzzing::Check(platform::IOResult() == 0);
  app::RunPicMode = app::RunPicModes::kLesson;
  return 0;
}
