#include "scanner/clean/folder_delete.h"

namespace sg {

void DeleteFolderTree(platform::FileSystem& files, const std::string& folder) {
  if (folder.empty()) return;
  files.DeleteTree(folder);
  files.RemoveDirectory(folder);
}

}  // namespace sg
