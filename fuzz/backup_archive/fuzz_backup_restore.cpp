// Restores any bytes as an archive into C:\out of a scratch drive. Beyond
// the sanitizers it checks that nothing is written outside the destination
// folder and that no temporary file is left behind.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/fake/fake_platform.h"
#include "scanner/backup/backup_file.h"

namespace {

sg::platform::ScratchPlatform& Machine() {
  static sg::platform::ScratchPlatform machine;
  return machine;
}

void CheckOnlyDestinationChanged(const std::filesystem::path& root) {
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    if (!entry.is_regular_file()) continue;
    const std::string relative = entry.path().lexically_relative(root).generic_string();
    const bool allowed = relative == "in.sgb" || relative.rfind("out/", 0) == 0;
    if (!allowed || relative.ends_with(".tmp")) {
      std::fprintf(stderr, "restore left %s behind\n", relative.c_str());
      std::abort();
    }
  }
}

void RestoreOnce(sg::platform::ScratchPlatform& machine, bool full_path) {
  machine.files.DeleteTree("C:\\out");
  sg::TBackupFile archive(machine.files, machine.desktop);
  archive.SetRestoreMode(sg::rmAll);
  archive.SetRestoreFullPath(full_path);
  archive.OnNeedDisk = [](sg::TBackupFile&, uint16_t, bool& cont) { cont = false; };
  try {
    archive.Restore("C:\\in.sgb", "C:\\out");
  } catch (const sg::BackupArchiveError&) {
  }
  CheckOnlyDestinationChanged(machine.HostRoot());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto& machine = Machine();
  machine.files.WriteFile("C:\\in.sgb", std::string(reinterpret_cast<const char*>(data), size));
  RestoreOnce(machine, true);
  RestoreOnce(machine, false);
  return 0;
}
