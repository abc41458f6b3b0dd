#pragma once
// Deletes a folder of a found item with everything below it.
#include <string>

#include "platform/file_system.h"

namespace sg {

// The shell's silent delete (no recycle bin), then the folder itself in
// case the shell left it behind. An empty path does nothing.
void DeleteFolderTree(platform::FileSystem& files, const std::string& folder);

}  // namespace sg
