#include "scanner/clean/reboot_delete.h"

namespace sg {

std::string RebootDeleteCommand(const std::string& program_folder,
                                const std::vector<std::string>& files) {
  std::string command = "\"" + program_folder + kRebootDeleteProgram + "\" ";
  for (const std::string& file : files) command += "\"" + file + "\" ";
  return command;
}

bool WriteRebootDelete(platform::Registry& registry, const std::string& program_folder,
                       const std::vector<std::string>& files) {
  const auto key = registry.Create(platform::RegRoot::CurrentUser, kRunOnceKey);
  if (!key) return false;
  return key->WriteValue(kRebootDeleteValue,
                         platform::RegValue::String(RebootDeleteCommand(program_folder, files)));
}

}  // namespace sg
