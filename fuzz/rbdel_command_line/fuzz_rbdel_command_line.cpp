// Feeds arbitrary command lines to rbdel's argument rules. Whatever the
// text, every path kept is one rbdel may delete by its form, stands in the
// text in double quotes, and the arguments after the program name are a
// tail of the command line.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "tools/rbdel/rbdel_arguments.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string command_line(reinterpret_cast<const char*>(data), size);
  const std::string_view arguments = sg::rbdel::SkipProgramName(command_line);
  Check(arguments.empty() ||
        (arguments.data() >= command_line.data() &&
         arguments.data() + arguments.size() == command_line.data() + command_line.size()));

  const sg::rbdel::Arguments parsed = sg::rbdel::ParseArguments(arguments);
  for (const std::string& path : parsed.paths) {
    Check(sg::rbdel::IsAbsoluteFilePath(path));
    Check(path.find('"') == std::string::npos);
    Check(arguments.find('"' + path + '"') != std::string_view::npos);
  }
  for (const auto& refused : parsed.refused) {
    Check(!refused.text.empty());
    Check(arguments.find(refused.text) != std::string_view::npos);
  }
  return 0;
}
