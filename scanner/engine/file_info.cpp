#include "scanner/engine/file_info.h"

#include <utility>

namespace sg {
namespace {

constexpr char kNoExecutable[] = "No executable";

std::string VersionText(const uint16_t (&parts)[4]) {
  return std::to_string(parts[0]) + "." + std::to_string(parts[1]) + "." +
         std::to_string(parts[2]) + "." + std::to_string(parts[3]);
}

// A file without a version resource is told apart by its "MZ" header.
bool HasExecutableHeader(platform::FileSystem& files, const std::string& path) {
  const auto head = files.ReadFile(path, 2);
  return head && *head == "MZ";
}

std::string LocalDateTime(platform::Desktop& desktop, platform::FileTime utc) {
  const platform::DateTime local = desktop.ToLocal(utc);
  return desktop.FormatShortDate(local) + " " + desktop.FormatLongTime(local);
}

}  // namespace

std::string FileOSName(uint32_t file_os) {
  static const std::pair<uint32_t, const char*> kNames[] = {
      {0x00000000, "Unknown"},
      {0x00000001, "16-bit Windows"},
      {0x00000004, "32-bit Windows"},
      {0x00010000, "MS-DOS"},
      {0x00010001, "16-bit Windows on MS-DOS"},
      {0x00010004, "32-bit Windows on MS-DOS"},
      {0x00020000, "16-bit OS/2"},
      {0x00020002, "16-bit Presentation Manager on 16-bit OS/2"},
      {0x00030000, "32-bit OS/2"},
      {0x00030003, "32-bit Presentation Manager on 32-bit OS/2"},
      {0x00040000, "Windows NT"},
      {0x00040004, "32-bit Windows on Windows NT"},
  };
  for (const auto& [value, name] : kNames)
    if (value == file_os) return name;
  return "Unknown";
}

std::optional<FileInfo> ReadFileInfo(platform::FileSystem& files, platform::Desktop& desktop,
                                     const std::string& path) {
  const auto stat = files.Stat(path);
  if (!stat || stat->IsDirectory()) return std::nullopt;

  FileInfo info;
  info.SizeBytes = stat->size;
  info.SizeKBytes = (stat->size + 1023) / 1024;
  info.FileCreate = LocalDateTime(desktop, stat->creation_time);
  info.FileLastAccess = desktop.FormatShortDate(desktop.ToLocal(stat->last_access_time));

  const auto version = files.VersionInfo(path);
  if (version && version->has_fixed_info) {
    info.Build = VersionText(version->file_version);
    info.FileOS = FileOSName(version->file_os);
  } else {
    info.FileOS = HasExecutableHeader(files, path) ? "Unknown" : kNoExecutable;
  }
  if (version) {
    info.Comments = version->comments;
    info.Description = version->description;
    info.FileVersion = version->file_version_text;
    info.ProductName = version->product_name;
  }
  return info;
}

}  // namespace sg
