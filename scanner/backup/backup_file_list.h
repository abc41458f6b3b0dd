#pragma once
// Turns the file patterns of a backup into the list of files to store.

#include <string>
#include <vector>

#include "platform/file_system.h"

namespace sg::backup_list {

// Each pattern is handled in lower case. A pattern with "/s" takes, before
// its own folder, every subfolder (not hidden or system ones) recursively.
// Every match that is not a folder is listed once with its full path in
// lower case; the archive itself (a full path, any case) is left out. With
// only_archive_flag only files whose archive attribute is set are taken.
std::vector<std::string> ExpandFileList(platform::FileSystem& files,
                                        const std::vector<std::string>& patterns,
                                        const std::string& archive_path, bool only_archive_flag);

}  // namespace sg::backup_list
