/*
 * Passes the arguments and, separately, the binary's own path to host::Main.
 */
#include <string>
#include <vector>

#include "host/run.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return host::Main(args, argv[0]);
}
