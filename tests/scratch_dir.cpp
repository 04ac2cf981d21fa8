/*
 * Makes scratch folders and decides at the end of the process which of them to delete. ScratchDir
 * empties and recreates a folder, then records it in one registry together with the test or suite
 * running at that moment. The registry's destructor looks up how those owners ended and removes
 * the folders of the ones that did not fail.
 */
#include "tests/scratch_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <system_error>
#include <vector>

namespace testing_support {
namespace {

// The scratch folders of this process, each with the test or suite it
// belongs to.
class ScratchRegistry {
 public:
  static ScratchRegistry& Process() {
    static ScratchRegistry registry;
    return registry;
  }

  ScratchRegistry(const ScratchRegistry&) = delete;
  ScratchRegistry& operator=(const ScratchRegistry&) = delete;

  void Add(std::filesystem::path dir) {
    const ::testing::UnitTest& unit = *::testing::UnitTest::GetInstance();
    const std::lock_guard lock(mutex_);
    folders_.push_back({std::move(dir), unit.current_test_info(), unit.current_test_suite()});
  }

  // Runs after the tests: the test framework's records outlive this one,
  // which is made later.
  ~ScratchRegistry() {
    // A folder can be listed more than once, when two tests use the same name. Collecting the
    // failed ones first keeps such a folder even if its other owner passed.
    std::vector<std::filesystem::path> kept;
    for (const Folder& f : folders_) {
      if (f.Failed()) kept.push_back(f.dir);
    }
    for (const Folder& f : folders_) {
      if (std::find(kept.begin(), kept.end(), f.dir) != kept.end()) continue;
      std::error_code ec;
      std::filesystem::remove_all(f.dir, ec);
    }
  }

 private:
  ScratchRegistry() = default;

  struct Folder {
    std::filesystem::path dir;
    const ::testing::TestInfo* test;
    const ::testing::TestSuite* suite;

    // Without a current test the suite decides, and without either, the result of the whole run.
    bool Failed() const {
      if (test) return test->result()->Failed();
      if (suite) return suite->Failed();
      return ::testing::UnitTest::GetInstance()->Failed();
    }
  };

  std::mutex mutex_;
  std::vector<Folder> folders_;
};

}  // namespace

std::filesystem::path ScratchDir(const std::string& name) {
  const auto dir = ScratchPath(name);
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  ScratchRegistry::Process().Add(dir);
  return dir;
}

}  // namespace testing_support
