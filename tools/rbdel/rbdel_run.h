#pragma once
// One run of rbdel.exe from its full command line to its exit code, with
// the file system and the pause between attempts given from outside.

#include <string_view>

#include "platform/file_system.h"
#include "tools/rbdel/reboot_delete.h"

namespace sg::rbdel {

constexpr int kAllGone = 0;
constexpr int kNotAllGone = 1;

// kAllGone when every argument was an acceptable file path and every such
// file is gone now; kNotAllGone when a file stayed, an argument named a
// folder or was passed over.
int RunRebootDelete(platform::FileSystem& files, std::string_view command_line,
                    const SleepFunction& sleep, RetryPolicy policy = {});

}  // namespace sg::rbdel
