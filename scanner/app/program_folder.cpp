#include "scanner/app/program_folder.h"

namespace sg {

constexpr char kSettingsKey[] = "Software\\Quorlane\\Spyglean";

std::string ProgramFolder(platform::Desktop& desktop) {
  const std::string path = desktop.ProgramPath();
  const size_t slash = path.find_last_of("\\/");
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string StoredReferenceFolder(platform::Registry& registry, const std::string& program_folder) {
  auto key = registry.Open(platform::RegRoot::CurrentUser, kSettingsKey, platform::RegAccess::Read);
  if (key) {
    auto value = key->ReadValue("referencefilepath");
    if (value && value->type == platform::RegType::String) return value->Text();
  }
  return program_folder;
}

std::string WithTrailingBackslash(std::string folder) {
  if (!folder.empty() && folder.back() != '\\' && folder.back() != '/') folder += '\\';
  return folder;
}

}  // namespace sg
