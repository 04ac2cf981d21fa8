/*
 * Runs the program headless on short scripts and checks the exit code, the error text and the
 * files a script leaves in its scratch folder.
 */
#include <gtest/gtest.h>

#include "tests/run_program.h"
#include "tests/scratch_dir.h"

namespace {

using testing_support::ReadBytes;
using testing_support::RunHeadless;
using testing_support::ScratchDir;

TEST(Headless, ExitCodesOfScriptsAndLimits) {
  const auto dir = ScratchDir("codes");
  EXPECT_EQ(RunHeadless(dir, "key Esc\n").exit_code, 0);
  const auto bad = RunHeadless(dir, "key Esc\nhop 1\n");
  EXPECT_EQ(bad.exit_code, 2);
  EXPECT_NE(bad.err.find("line 2"), std::string::npos) << bad.err;
  // A run that never ends is stopped at the limit.
  EXPECT_EQ(RunHeadless(dir, "wait 100000\n", "--max-time 3000").exit_code, 124);
}

TEST(Headless, DumpHoldsVideoMemoryAndTheDac) {
  const auto dir = ScratchDir("dump");
  ASSERT_EQ(RunHeadless(dir, "wait 500\ndump d.bin\nshot s.png\nkey Esc\n").exit_code, 0);
  const auto d = ReadBytes(dir / "d.bin");
  // 64000 bytes are 320 by 200 pixels at one byte each; 768 are 256 DAC colours of three bytes.
  ASSERT_EQ(d.size(), 64000u + 768u);
  const auto png = ReadBytes(dir / "s.png");
  ASSERT_GT(png.size(), 8u);
  // A PNG begins with the byte 0x89, so its letters start at index 1.
  EXPECT_EQ(png[1], 'P');
}

}  // namespace
