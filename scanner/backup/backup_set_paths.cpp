#include "scanner/backup/backup_set_paths.h"

namespace sg::backup_sets {
namespace {

constexpr char kSeparators[] = "\\/:";

}  // namespace

std::string FileNamePart(const std::string& path) {
  const size_t cut = path.find_last_of(kSeparators);
  return cut == std::string::npos ? path : path.substr(cut + 1);
}

std::string RegistryTextPath(platform::FileSystem& files, const std::string& archive_path) {
  std::string name = FileNamePart(archive_path);
  const size_t dot = name.find_last_of('.');
  if (dot != std::string::npos) name.erase(dot);
  return files.TempFolder() + name + ".tmp";
}

std::string FolderOfFile(platform::FileSystem& files, const std::string& path) {
  std::string full = files.FullPath(path);
  if (full.empty()) full = path;
  const size_t cut = full.find_last_of('\\');
  if (cut == std::string::npos) return "";
  std::string folder = full.substr(0, cut);
  // "C:" alone would name the drive's current folder, not its root.
  if (folder.size() == 2 && folder[1] == ':') folder += '\\';
  return folder;
}

std::string JoinPath(const std::string& folder, const std::string& name) {
  if (!folder.empty() && folder.back() == '\\') return folder + name;
  return folder + "\\" + name;
}

}  // namespace sg::backup_sets
