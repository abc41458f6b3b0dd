#include "scanner/backup/backup_file_target.h"

namespace sg::backup_target {
namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// Windows drops trailing dots and spaces of a path element, so ". ." and
// "..." can stand for ".." too.
bool OnlyDotsAndSpaces(const std::string& element) {
  return !element.empty() && element.find_first_not_of(". ") == std::string::npos;
}

bool StaysBelow(const std::string& relative) {
  if (relative.empty() || IsSeparator(relative.front())) return false;
  if (relative.find(':') != std::string::npos) return false;
  std::string element;
  for (size_t i = 0; i <= relative.size(); ++i) {
    if (i == relative.size() || IsSeparator(relative[i])) {
      if (OnlyDotsAndSpaces(element)) return false;
      element.clear();
    } else {
      element += relative[i];
    }
  }
  return !IsSeparator(relative.back());
}

std::string FileNamePart(const std::string& name) {
  const size_t cut = name.find_last_of("\\/:");
  return cut == std::string::npos ? name : name.substr(cut + 1);
}

}  // namespace

std::optional<std::string> RestoreTarget(const std::string& stored_name,
                                         const std::string& dest_folder, bool full_path) {
  if (dest_folder.empty()) return stored_name;
  const std::string relative =
      full_path ? (stored_name.size() > 3 ? stored_name.substr(3) : "") : FileNamePart(stored_name);
  if (!StaysBelow(relative)) return std::nullopt;
  return dest_folder + relative;
}

}  // namespace sg::backup_target
