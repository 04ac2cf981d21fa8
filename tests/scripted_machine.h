// A test PC driven by a script at its idle points, as the headless host does.
#pragma once

#include <memory>
#include <sstream>
#include <string>

#include "host/headless_host.h"
#include "host/script.h"
#include "tests/test_machine.h"

namespace testing_support {

class ScriptedMachine : public TestMachine {
 public:
  explicit ScriptedMachine(const std::string& script, platform::MachineConfig cfg = {})
      : TestMachine(std::move(cfg)), host_(Runner(script)) {
    machine().SetHost(&host_);
  }
  ~ScriptedMachine() { machine().SetHost(nullptr); }

 private:
  static host::ScriptRunner Runner(const std::string& script) {
    std::istringstream in(script);
    return host::ScriptRunner(host::ParseScript(in));
  }
  host::HeadlessHost host_;
};

}  // namespace testing_support
