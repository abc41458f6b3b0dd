#pragma once
// The real platform services of a Windows program, made once at start:
//   sg::platform::Win32Platform win32;
//   Run(win32.View());

#include "platform/platform.h"
#include "platform/win32/win32_desktop.h"
#include "platform/win32/win32_file_system.h"
#include "platform/win32/win32_processes.h"
#include "platform/win32/win32_registry.h"

namespace sg::platform {

struct Win32Platform {
  Win32Registry registry;
  Win32FileSystem files;
  Win32Processes processes;
  Win32Desktop desktop;

  Platform View() { return Platform{registry, files, processes, desktop}; }
};

}  // namespace sg::platform
