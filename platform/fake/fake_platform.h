#pragma once
// The four fakes together, and a variant with a scratch drive C: for tests.

#include <filesystem>

#include "platform/fake/fake_desktop.h"
#include "platform/fake/fake_file_system.h"
#include "platform/fake/fake_processes.h"
#include "platform/fake/fake_registry.h"
#include "platform/platform.h"

namespace sg::platform {

class FakePlatform {
 public:
  FakePlatform() = default;
  FakePlatform(const FakePlatform&) = delete;
  FakePlatform& operator=(const FakePlatform&) = delete;

  Platform View() { return Platform{registry, files, processes, desktop}; }

  FakeRegistry registry;
  FakeFileSystem files;
  FakeProcesses processes;
  FakeDesktop desktop;
};

// A FakePlatform whose drive C: is a new, empty host folder apart from the
// Windows, system and temporary folders (C:\windows, C:\windows\system32,
// C:\temp). The folder and everything in it go away with the object, so a
// test fixture that holds one starts each test on a clean disk.
class ScratchPlatform : public FakePlatform {
 public:
  ScratchPlatform();
  ~ScratchPlatform();

  // The host folder that is drive C:.
  const std::filesystem::path& HostRoot() const { return root_; }

 private:
  std::filesystem::path root_;
};

}  // namespace sg::platform
