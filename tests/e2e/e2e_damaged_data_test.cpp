/*
 * Damages one data file in a scratch copy, runs the program over it and checks that the fault is
 * reported on a single line and that the run ends with code 3. Damage does the harm, a key script
 * leads the program to the place where the file is used, and Count checks how often the fault is
 * named. Control runs with the same scripts on whole data must end with 0 and print no errors,
 * which ties the failures to the damage. Two more tests cover a folder without its manifest and
 * the atlas, which is started without a key script.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/run_program.h"
#include "tests/scratch_dir.h"

namespace {

using testing_support::ReadBytes;
using testing_support::RunHeadless;
using testing_support::ScratchDir;

// The first four harms show in a file's presence, length or opening byte. The last two can leave a
// file that still loads, so finding them may take a comparison with the shipped digest.
enum class Harm { kRemove, kEmpty, kHalve, kFlipFirstByte, kFlipLastBit, kAppendByte };

// The file must exist, and for the two flips it must hold at least one byte, since they touch the
// first or last byte without a check.
void Damage(const std::filesystem::path& file, Harm harm) {
  std::vector<std::uint8_t> bytes = ReadBytes(file);
  switch (harm) {
    case Harm::kRemove:
      // Returns at once, because the write at the end would create the file again, empty.
      std::filesystem::remove(file);
      return;
    case Harm::kEmpty:
      bytes.clear();
      break;
    case Harm::kHalve:
      bytes.resize(bytes.size() / 2);
      break;
    case Harm::kFlipFirstByte:
      // Turns over all eight bits, so a leading digit cannot stay one: '0' is 0x30 and becomes
      // 0xCF. The cast is needed because ~ works on an int.
      bytes[0] = static_cast<std::uint8_t>(~bytes[0]);
      break;
    case Harm::kFlipLastBit:
      bytes.back() ^= 1;
      break;
    case Harm::kAppendByte:
      bytes.push_back(0);
      break;
  }
  // Truncating drops the old tail when fewer bytes are written. The stream is a temporary, so it
  // is flushed and closed by the end of the statement, before the program starts.
  std::ofstream(file, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The search resumes one character after the last hit, so overlapping hits count too: "aa" is
// found twice in "aaa".
std::size_t Count(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// Put in front of both scripts below, which carry on from the main menu.
constexpr const char* kToMain = "wait 1000\nkey Enter\nwait 1500\n";
// The learning menu twice, the skeleton chapter's menu once.
constexpr const char* kLearningTwice =
    "key 1\nwait 1500\nkey Esc\nwait 1500\nkey 1\nwait 1500\nkey 1\nwait 3000\nkey Esc\nwait 1500\n"
    "key Esc\nwait 1500\nkey Esc\n";
// The quiz: four answers, right and wrong, each followed by its spoken verdict.
constexpr const char* kPracticeFourAnswers =
    "key 2\nwait 2000\nkey 1\nwait 3000\nkey Enter\nwait 2000\nkey 2\nwait 3000\nkey Enter\nwait 2000\n"
    "key 3\nwait 3000\nkey Enter\nwait 2000\nkey 4\nwait 3000\nkey Enter\nwait 2000\n"
    "key Esc\nwait 1500\nkey Esc\n";

TEST(DamagedDataRun, ADamagedShippedFileIsNamedOnceAndTheRunEndsWithCode3) {
  struct Case {
    const char* file;
    Harm harm;
    const char* script;
    const char* options;
    const char* fault;
  };
  // The script of a row has to reach the file, or the damage would go unseen. The .pcd and .dts
  // voices are paired with --no-sound-card, the .voc ones with the default sound. The learning
  // script opens its menu twice, so a fault reported again on a second load would be counted.
  const Case cases[] = {
      {"reka1.psc", Harm::kRemove, kLearningTwice, "", "is missing"},
      {"reka1.psc", Harm::kHalve, kLearningTwice, "", "is cut short"},
      {"msheled.pal", Harm::kHalve, kLearningTwice, "", "is cut short"},
      {"msheled.pvi", Harm::kFlipFirstByte, kLearningTwice, "", "is not a picture or palette file"},
      {"Hebrew.bin", Harm::kRemove, kLearningTwice, "", "is missing"},
      {"Hebrew.bin", Harm::kHalve, kLearningTwice, "", "is cut short"},
      {"tov.voc", Harm::kFlipFirstByte, kPracticeFourAnswers, "--seed 2", "is not a voice file"},
      {"taut.voc", Harm::kHalve, kPracticeFourAnswers, "--seed 2", "is cut short"},
      {"vt4.pcd", Harm::kEmpty, kPracticeFourAnswers, "--seed 2 --no-sound-card", "is empty"},
      {"vt6.dts", Harm::kRemove, kPracticeFourAnswers, "--seed 2 --no-sound-card", "is missing"},
      // Damage only the digests of the shipped files tell.
      {"msheled.pal", Harm::kFlipLastBit, kLearningTwice, "", "differs from the shipped file"},
      {"Hebrew.bin", Harm::kFlipLastBit, kLearningTwice, "", "differs from the shipped file"},
      {"reka1.psc", Harm::kAppendByte, kLearningTwice, "", "differs from the shipped file"},
      {"tov.voc", Harm::kAppendByte, kPracticeFourAnswers, "--seed 2", "differs from the shipped file"},
      {"set.dat", Harm::kEmpty, kLearningTwice, "", "is empty"},
      {"set.dat", Harm::kFlipFirstByte, kLearningTwice, "", "does not begin with four decimal digits"},
  };
  for (const Case& c : cases) {
    const auto dir = ScratchDir("damaged");
    testing_support::CopyShippedData(dir / "data");
    Damage(dir / "data" / c.file, c.harm);
    const auto r = RunHeadless(dir, std::string(kToMain) + c.script, c.options);
    EXPECT_EQ(r.exit_code, 3) << c.file << "\n" << r.err;
    // One newline in the whole error output means that nothing else was reported. The next check
    // then fixes the exact wording of that line.
    EXPECT_EQ(Count(r.err, "\n"), 1u) << c.file << "\n" << r.err;
    EXPECT_EQ(Count(r.err, std::string("anatomy: ") + c.file + ": " + c.fault + "\n"), 1u) << r.err;
  }
}

TEST(DamagedDataRun, TheSameRunsOnWholeDataEndWithCode0AndSayNothing) {
  // The seed matches the one the damaged quiz runs use, so the same questions come up with whole
  // voices.
  for (const char* options : {"--seed 2", "--seed 2 --no-sound-card"}) {
    const auto dir = ScratchDir("whole");
    for (const char* script : {kLearningTwice, kPracticeFourAnswers}) {
      const auto r = RunHeadless(dir, std::string(kToMain) + script, options);
      EXPECT_EQ(r.exit_code, 0) << r.err;
      EXPECT_EQ(r.err, "");
    }
  }
}

TEST(DamagedDataRun, AFolderWithoutTheManifestIsNotCheckedByDigest) {
  const auto dir = ScratchDir("no-manifest");
  std::filesystem::copy(ANATOMY_DATA, dir / "data", std::filesystem::copy_options::recursive);
  // A flipped last bit is reported as a difference from the shipped file when the manifest is
  // there, so a silent run with code 0 shows that the digest check was left out.
  Damage(dir / "data" / "msheled.pal", Harm::kFlipLastBit);
  std::filesystem::remove(dir / "data" / "manifest.crc");
  const auto r = RunHeadless(dir, std::string(kToMain) + kLearningTwice);
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.err, "");
}

TEST(DamagedDataRun, TheAtlasNamesADamagedFileOnceOverAllItsWalks) {
  const auto dir = ScratchDir("damaged-atlas");
  testing_support::CopyShippedData(dir / "data");
  Damage(dir / "data" / "Hebrew.bin", Harm::kHalve);
  const std::string cmd = "cd '" + dir.string() + "' && '" ANATOMY_BINARY "' --atlas atlas --data data 2> err.txt";
  // system returns a wait status, not the exit code. A run ended by a signal is turned into -1
  // below, so it cannot be mistaken for code 3.
  const int status = std::system(cmd.c_str());
  const auto err = ReadBytes(dir / "err.txt");
  const std::string text(err.begin(), err.end());
  EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 3) << text;
  // Counts the bare file name, so a second message about the file fails the test whatever its
  // wording.
  EXPECT_EQ(Count(text, "Hebrew.bin"), 1u) << text;
}

}  // namespace
