// Entry point of sglscan.exe: the console scanner on the real machine.

#include <fcntl.h>
#include <io.h>
#include <stdio.h>

#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "platform/win32/win32_platform.h"
#include "scanner/app/console_scanner.h"

int main(int argc, char** argv) {
  // The log goes out byte for byte, its CR LF pairs included, as the log
  // file would hold it; text mode would turn each LF into another CR LF.
  _setmode(_fileno(stdout), _O_BINARY);
  const bool err_is_terminal = _isatty(_fileno(stderr)) != 0;
  try {
    sg::platform::Win32Platform machine;
    const std::vector<std::string> args(argv + 1, argv + argc);
    return sg::RunConsoleScanner(machine.View(), args, std::cout, std::cerr, err_is_terminal);
  } catch (const std::exception& e) {
    std::cerr << "sglscan: " << e.what() << "\n";
    return sg::kExitError;
  }
}
