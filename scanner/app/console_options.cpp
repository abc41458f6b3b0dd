#include "scanner/app/console_options.h"

namespace sg {

const char* const kConsoleUsage =
    "usage: sglscan --targets [--ref FOLDER]\n"
    "  --targets      load the reference file and print its targets in sigc source form\n"
    "  --ref FOLDER   take reflist.sig from FOLDER instead of the configured folder\n";

ConsoleOptionsParse ParseConsoleOptions(const std::vector<std::string>& args) {
  ConsoleOptions options;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--targets") {
      options.list_targets = true;
    } else if (arg == "--ref") {
      if (i + 1 >= args.size()) return {std::nullopt, "--ref needs a folder"};
      options.ref_folder = args[++i];
    } else {
      return {std::nullopt, "unknown option \"" + arg + "\""};
    }
  }
  if (!options.list_targets) return {std::nullopt, "nothing to do"};
  return {options, {}};
}

}  // namespace sg
