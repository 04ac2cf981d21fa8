/*
 * Hands the arguments after the program name to Run.
 */
#include <iostream>
#include <string>
#include <vector>

#include "tools/picview/picview.h"

int main(int argc, char** argv) { return picview::Run(std::vector<std::string>(argv + 1, argv + argc), std::cerr); }
