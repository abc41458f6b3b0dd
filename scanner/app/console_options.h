#pragma once
// Command line of the console scanner sglscan.

#include <optional>
#include <string>
#include <vector>

namespace sg {

struct ConsoleOptions {
  bool list_targets = false;              // --targets
  std::optional<std::string> ref_folder;  // --ref FOLDER
};

struct ConsoleOptionsParse {
  std::optional<ConsoleOptions> options;
  std::string error;  // set when options is empty
};

ConsoleOptionsParse ParseConsoleOptions(const std::vector<std::string>& args);

extern const char* const kConsoleUsage;

}  // namespace sg
