#pragma once
// Reading the version resource of an executable or library.

#include <optional>
#include <string>

#include "platform/file_system.h"

namespace sg::platform::win32 {

// nullopt when the file has no version resource or cannot be read. The
// texts come from the string table of the first listed translation.
std::optional<FileVersionInfo> ReadVersionInfo(const std::string& path);

}  // namespace sg::platform::win32
