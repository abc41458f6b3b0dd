// Entry point of sglscan.exe: the console scanner on the real machine.

#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "platform/win32/win32_platform.h"
#include "scanner/app/console_scanner.h"

int main(int argc, char** argv) {
  try {
    sg::platform::Win32Platform machine;
    const std::vector<std::string> args(argv + 1, argv + argc);
    return sg::RunConsoleScanner(machine.View(), args, std::cout, std::cerr);
  } catch (const std::exception& e) {
    std::cerr << "sglscan: " << e.what() << "\n";
    return sg::kExitError;
  }
}
