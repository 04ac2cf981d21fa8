// Making a machine switches the PC on: whatever a run before left in the
// program's modules is back at its first state.
#include <gtest/gtest.h>

#include <functional>

#include "app/lessons/saved_images.h"
#include "app/run_pictures.h"
#include "app/state.h"
#include "pictures/picture.h"
#include "screen/chooser.h"
#include "screen/vga_draw.h"
#include "sound/sound_state.h"
#include "tests/test_machine.h"

namespace {

// The state under test lives in globals that outlast a machine, so a case dirties them on one
// machine and looks at them on the next.
TEST(PowerOn, ANewMachineFindsEveryModuleAsAtStart) {
  struct Case {
    const char* what;
    std::function<void()> leave;  // done on the machine before
    // Also called on the old machine, where it must be false.
    std::function<bool()> fresh;  // true of the state on the new machine
  };
  const Case cases[] = {
      {"run pictures in the quiz's mode", [] { app::RunPicMode = app::RunPicModes::kQuiz; },
       [] { return app::RunPicMode == app::RunPicModes::kLesson; }},
      {"the drawing colour", [] { screen::SetColor(3); }, [] { return screen::Graph.Color == 255; }},
      {"the menu step", [] { screen::MenuStep = 3; }, [] { return screen::MenuStep == 8; }},
      {"a fast computer", [] { app::DelayFactor = 3; }, [] { return app::DelayFactor == 1; }},
      {"the settings", [] { app::Settings[app::kSetVoice] = 1; }, [] { return app::Settings[app::kSetVoice] == 0; }},
      {"a found card",
       [] {
         sound::SbBase = 0x240;
         sound::VoiceReady = true;
       },
       [] { return sound::SbBase == sound::kDefaultSbBase && !sound::VoiceReady; }},
      {"the current palette", [] { pictures::CurPalette[5] = 63; }, [] { return pictures::CurPalette[5] == 0; }},
      {"a saved image",
       [] {
         // The saved image must be gone on the new machine, not just its heap block.
         app::lessons::GrabImage(2, {0, 0, 9, 9});
       },
       [] { return !app::lessons::SavedImages[2]; }},
      {"the open text file",
       [] {
         app::TextFile.Assign("korib.dat");
         app::TextFile.Reset(26);
       },
       [] { return !app::TextFile.IsOpen(); }},
  };
  for (const Case& c : cases) {
    {
      testing_support::TestMachine before;
      // Gives the text file case one whole record of 26 bytes to open.
      before.fs().Put("korib.dat", std::vector<std::uint8_t>(26, 0));
      c.leave();
      // Without this check a leave step that had no effect would let the test pass for nothing.
      ASSERT_FALSE(c.fresh()) << c.what << ": the case changes nothing";
    }
    // The old machine is destroyed at the end of the block above, before this one is made; the two
    // never exist together.
    testing_support::TestMachine after;
    EXPECT_TRUE(c.fresh()) << c.what;
    EXPECT_EQ(after.machine().heap.BlocksInUse(), 0u) << c.what << ": the new heap is empty";
  }
}

}  // namespace
