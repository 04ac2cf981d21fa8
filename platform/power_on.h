// The state of the program's modules as the PC is switched on. Each module
// registers, once, at namespace scope beside the state it defines, how that
// state is put back; making a Machine puts every module back, in module order,
// as switching the PC on clears its memory.
#pragma once

#include <functional>
#include <type_traits>
#include <vector>

namespace platform {

// Where a module stands in the order the modules start in; lower first.
using ModuleRank = int;

// Registers `reset`, which puts a module's state back to power-on.
class PowerOnReset {
 public:
  PowerOnReset(ModuleRank rank, const char* module, std::function<void()> reset);
};

// Registers variables whose power-on values are those they start the process
// with: each is kept as it is now and put back at every power-on.
class PowerOnValues {
 public:
  template <class... T>
  PowerOnValues(ModuleRank rank, const char* module, T&... vars)
      : reset_(rank, module, [restore = std::vector<std::function<void()>>{Keep(vars)...}] {
          for (const auto& r : restore) r();
        }) {}

 private:
  template <class T>
  static std::function<void()> Keep(T& var) {
    return [&var, first = std::remove_cv_t<T>(var)] { var = first; };
  }
  PowerOnReset reset_;
};

// Puts every registered module's state back to power-on, in rank order (and
// by module name within a rank). Machine's constructor calls it; a host or a
// tool that starts a new run on a machine it keeps calls it too.
void PowerOnModules();

}  // namespace platform
