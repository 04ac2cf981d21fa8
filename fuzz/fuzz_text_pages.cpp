// The text pages on a record file of any content: the first six bytes choose
// the numbering, the records and the place of the lines, the rest is the file.
// A record past the end of the file ends the program as a failed step on its
// own file does.
#include <cstdint>
#include <vector>

#include "app/state.h"
#include "app/text_pages.h"
#include "formats/records.h"
#include "platform/dos.h"
#include "screen_fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 6) return 0;
  testing_support::TestMachine& tm = fuzzing::SharedMachine();
  platform::Machine& m = tm.machine();
  fuzzing::FillTail(m);
  fuzzing::Input in(data, 6);
  const std::uint8_t how = in.Byte();
  const auto numbering = how & 1 ? formats::Numbering::kLesson : formats::Numbering::kStored;
  const auto first = static_cast<std::int16_t>(in.Byte() % 16);
  const auto last = static_cast<std::int16_t>(first + in.Byte() % 12 - 2);
  const auto col = static_cast<std::int16_t>(in.Byte() % 70 - 8);
  const auto row = static_cast<std::int16_t>(in.Byte() % 30 - 4);
  std::vector<std::uint8_t> file(data + 6, data + size);
  // Lesson numbers start 999 records on: the file is moved there.
  if (numbering == formats::Numbering::kLesson) file.insert(file.begin(), formats::kLessonRecordOffset * 26, 0);
  tm.fs().Put("korib.dat", file);
  app::TextFile.Assign("korib.dat");
  app::TextFile.Reset(26);
  fuzzing::Check(platform::IOResult() == 0);
  const bool ends_in_range =
      (last + (numbering == formats::Numbering::kLesson ? formats::kLessonRecordOffset : 0) + 1) * std::size_t{26} <=
      file.size();
  bool halted = false;
  try {
    if (how & 2) {
      // A page waits for Enter, which is already typed.
      m.TypeKey({0x1C, 13});
      app::ShowPage(numbering, first, last, col, row);
    } else {
      app::ShowLines(numbering, first, last, col, row);
    }
  } catch (const platform::ProgramHalt& h) {
    fuzzing::Check(h.code == 1);
    halted = true;
  }
  // Only a record past the end stops the program.
  fuzzing::Check(!halted || !ends_in_range || last < first);
  fuzzing::Check(halted || ends_in_range || last < first);
  while (!m.keys.Empty()) platform::ReadKey();
  app::TextFile.Close();
  platform::IOResult();
  // The end sets the text mode again, which clears the memory; a drawing never
  // passes the visible screen.
  if (!halted) {
    fuzzing::Check(fuzzing::TailUntouched(m));
  }
  return 0;
}
