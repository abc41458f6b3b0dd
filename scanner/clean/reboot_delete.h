#pragma once
// Files in use that the removal could not delete are handed to rbdel.exe,
// which Windows runs once at the user's next log-on through RunOnce.
#include <string>
#include <vector>

#include "platform/registry.h"

namespace sg {

constexpr char kRunOnceKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\RunOnce";
constexpr char kRebootDeleteValue[] = "SGL";
constexpr char kRebootDeleteProgram[] = "rbdel.exe";

// "<program folder>rbdel.exe" in double quotes, a space, then each file in
// double quotes followed by a space. The program path is quoted so that a
// program folder with blanks ("C:\Program Files\...") cannot make Windows
// run a program named after its first word.
std::string RebootDeleteCommand(const std::string& program_folder,
                                const std::vector<std::string>& files);

// Writes the command as the current user's RunOnce value "SGL", replacing
// an earlier one. False when the key or value cannot be written.
bool WriteRebootDelete(platform::Registry& registry, const std::string& program_folder,
                       const std::vector<std::string>& files);

}  // namespace sg
