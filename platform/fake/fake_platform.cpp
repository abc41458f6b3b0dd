#include "platform/fake/fake_platform.h"

#include <random>
#include <stdexcept>
#include <string>

namespace sg::platform {
namespace fs = std::filesystem;
namespace {

fs::path MakeScratchFolder() {
  std::random_device random;
  const fs::path base = fs::temp_directory_path();
  for (int attempt = 0; attempt < 100; ++attempt) {
    const fs::path folder = base / ("sg-fake-c-" + std::to_string(random()));
    if (fs::create_directory(folder)) return folder;
  }
  throw std::runtime_error("cannot create a scratch folder in " + base.string());
}

}  // namespace

ScratchPlatform::ScratchPlatform() : root_(MakeScratchFolder()) {
  fs::create_directories(root_ / "windows" / "system32");
  fs::create_directories(root_ / "temp");
  files.MapDrive('C', root_, DriveType::Fixed);
}

ScratchPlatform::~ScratchPlatform() {
  std::error_code ignored;
  fs::remove_all(root_, ignored);
}

}  // namespace sg::platform
