#pragma once
// What the log's file-information blocks say about one file: sizes, version
// number, target system, times and version-resource texts, each as text.

#include <cstdint>
#include <optional>
#include <string>

#include "platform/desktop.h"
#include "platform/file_system.h"

namespace sg {

struct FileInfo {
  uint64_t SizeBytes = 0;
  uint64_t SizeKBytes = 0;     // rounded up: a 1-byte file is 1 kb
  std::string Build;           // "5.1.2600.0"; empty without a version resource
  std::string FileOS;          // the system the file is built for, or "No executable"
  std::string FileCreate;      // local short date, a blank, long time
  std::string FileLastAccess;  // local short date
  std::string Comments, Description, FileVersion, ProductName;
};

// nullopt when the file's size and times cannot be read.
std::optional<FileInfo> ReadFileInfo(platform::FileSystem& files, platform::Desktop& desktop,
                                     const std::string& path);

// The text for a VS_FIXEDFILEINFO dwFileOS value ("Unknown" for values
// Windows does not define).
std::string FileOSName(uint32_t file_os);

}  // namespace sg
