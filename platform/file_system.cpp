#include "platform/file_system.h"

#include <algorithm>

namespace sg::platform {

bool FileSystem::FileExists(const std::string& path) {
  const auto a = Attributes(path);
  return a && (*a & attr::Directory) == 0;
}

bool FileSystem::DirectoryExists(const std::string& path) {
  const auto a = Attributes(path);
  return a && (*a & attr::Directory) != 0;
}

std::optional<std::string> FileSystem::ReadFile(const std::string& path, size_t max_bytes) {
  auto file = Open(path, OpenMode::Read);
  if (!file) return std::nullopt;
  std::string bytes;
  char chunk[65536];
  while (bytes.size() < max_bytes) {
    const size_t want = std::min(sizeof chunk, max_bytes - bytes.size());
    const int64_t got = file->Read(chunk, want);
    if (got < 0) return std::nullopt;
    if (got == 0) break;
    bytes.append(chunk, static_cast<size_t>(got));
  }
  return bytes;
}

bool FileSystem::WriteFile(const std::string& path, const std::string& bytes) {
  auto file = Open(path, OpenMode::CreateAlways);
  return file && file->Write(bytes.data(), bytes.size());
}

}  // namespace sg::platform
