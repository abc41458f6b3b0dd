#pragma once
// Path rules of backup sets: where a set's registry text waits while the
// set is made or restored, and the backup folder a chosen file leaves.
#include <string>

#include "platform/file_system.h"

namespace sg::backup_sets {

// The file-name part of a path (after the last "\", "/" or ":").
std::string FileNamePart(const std::string& path);

// The set's file name with its extension replaced by ".tmp" (or ".tmp"
// appended when it has none), in the program's temporary folder.
std::string RegistryTextPath(platform::FileSystem& files, const std::string& archive_path);

// The folder of a file without a trailing backslash, except for a drive
// root ("C:\"). Relative paths are made full first.
std::string FolderOfFile(platform::FileSystem& files, const std::string& path);

// folder + "\" + name, without doubling a backslash the folder ends with.
std::string JoinPath(const std::string& folder, const std::string& name);

}  // namespace sg::backup_sets
