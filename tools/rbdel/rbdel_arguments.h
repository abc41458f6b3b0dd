#pragma once
// The command line of rbdel.exe, as the removal writes it into the current
// user's RunOnce key:
//   "C:\Program Files\Spyglean\rbdel.exe" "C:\path one" "C:\path two" 
// Each file path stands in double quotes; paths are taken literally (a
// backslash before a quote escapes nothing: a Windows path holds no quotes).

#include <string>
#include <string_view>
#include <vector>

namespace sg::rbdel {

// Why an argument is not taken as a file to delete.
enum class PassedOver {
  Unquoted,     // not one path in double quotes
  NotAbsolute,  // neither "X:\..." nor "\\server\share\..."
  Wildcard,     // holds '*' or '?': names no single file
};

struct RefusedArgument {
  std::string text;  // the argument as written
  PassedOver reason;
};

struct Arguments {
  std::vector<std::string> paths;  // acceptable paths, in command-line order
  std::vector<RefusedArgument> refused;
};

// The part of a full command line (GetCommandLine) after the program's own
// name, which is quoted or not.
std::string_view SkipProgramName(std::string_view command_line);

// Splits the arguments at blanks outside quotes and keeps the quoted
// absolute paths.
Arguments ParseArguments(std::string_view arguments);

// An absolute path of a single file by its form: a drive letter, colon and
// backslash, or "\\server\share\" (not the device forms "\\.\" and "\\?\"),
// followed by at least one more element; no wildcards.
bool IsAbsoluteFilePath(std::string_view path);

}  // namespace sg::rbdel
