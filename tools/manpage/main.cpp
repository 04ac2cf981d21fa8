// manpage HELP.txt NAME VERSION OUT.1: the manual page from the help text.
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "tools/manpage/man_page.h"

// Exit status 2 means wrong arguments, 1 a file that cannot be read or written.
int main(int argc, char** argv) {
  if (argc != 5) {
    std::cerr << "usage: manpage HELP.txt NAME VERSION OUT.1\n";
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::cerr << "manpage: cannot read " << argv[1] << "\n";
    return 1;
  }
  const std::string help{std::istreambuf_iterator<char>(in), {}};
  std::ofstream out(argv[4], std::ios::binary);
  out << manpage::ManPage(help, argv[2], argv[3]);
  // Written bytes may wait in the buffer until the flush, so this one test catches a failed open
  // and a failed write alike.
  if (!out.flush()) {
    std::cerr << "manpage: cannot write " << argv[4] << "\n";
    return 1;
  }
  return 0;
}
