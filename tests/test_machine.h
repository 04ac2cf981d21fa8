// A PC in memory for tests: files in memory, no host unless one is set.
#pragma once

#include <memory>

#include "platform/machine.h"

namespace testing_support {

class TestMachine {
 public:
  explicit TestMachine(platform::MachineConfig cfg = {})
      : TestMachine(std::make_unique<platform::MemoryFileSystem>(), std::move(cfg)) {}
  platform::MemoryFileSystem& fs() { return *fs_; }
  platform::Machine& machine() { return m_; }

 private:
  TestMachine(std::unique_ptr<platform::MemoryFileSystem> fs, platform::MachineConfig cfg)
      : fs_(fs.get()), m_(std::move(cfg), std::move(fs)) {}
  platform::MemoryFileSystem* fs_;
  platform::Machine m_;
};

}  // namespace testing_support
