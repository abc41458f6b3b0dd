#pragma once
// The four platform services a program is given at start.

#include "platform/desktop.h"
#include "platform/file_system.h"
#include "platform/processes.h"
#include "platform/registry.h"

namespace sg::platform {

struct Platform {
  Registry& registry;
  FileSystem& files;
  Processes& processes;
  Desktop& desktop;
};

}  // namespace sg::platform
