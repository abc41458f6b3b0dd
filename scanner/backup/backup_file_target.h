#pragma once
// Where a stored file goes back to.

#include <optional>
#include <string>

namespace sg::backup_target {

// With an empty dest_folder the stored name itself. Otherwise dest_folder
// (ending in "\") followed by the stored name without its drive part (its
// first three characters) when full_path is on, or by its file-name part.
// An archive is outside input: nullopt when that part could leave the
// destination folder (a ".." element, a rooted or drive-relative path, a
// colon) or names no file.
std::optional<std::string> RestoreTarget(const std::string& stored_name,
                                         const std::string& dest_folder, bool full_path);

}  // namespace sg::backup_target
