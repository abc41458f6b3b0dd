#include <iostream>
#include <string>
#include <vector>

#include "tools/sigc/sigc_command.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  return sg::RunSigc(args, std::cout, std::cerr);
}
