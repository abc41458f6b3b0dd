#include "platform/win32/win32_version_info.h"

#include "platform/win32/win32_api.h"

#include <cstdio>
#include <vector>

namespace sg::platform::win32 {
namespace {

// A string entry of the version block; empty when absent.
std::string QueryText(const std::vector<char>& block, const std::string& table,
                      const char* name) {
  const std::string query = "\\StringFileInfo\\" + table + "\\" + name;
  void* text = nullptr;
  UINT length = 0;
  if (!::VerQueryValueA(block.data(), query.c_str(), &text, &length) || text == nullptr) return "";
  const char* chars = static_cast<const char*>(text);
  size_t end = 0;
  while (end < length && chars[end] != '\0') ++end;
  return std::string(chars, end);
}

// "040904e4" style name of the first translation's string table; empty when
// the block lists no translation.
std::string FirstStringTable(const std::vector<char>& block) {
  void* pairs = nullptr;
  UINT length = 0;
  if (!::VerQueryValueA(block.data(), "\\VarFileInfo\\Translation", &pairs, &length) ||
      length < 2 * sizeof(WORD)) {
    return "";
  }
  const WORD* words = static_cast<const WORD*>(pairs);
  char name[9];
  std::snprintf(name, sizeof name, "%04x%04x", words[0], words[1]);
  return name;
}

void ReadFixedInfo(const std::vector<char>& block, FileVersionInfo& info) {
  void* fixed = nullptr;
  UINT length = 0;
  if (!::VerQueryValueA(block.data(), "\\", &fixed, &length) ||
      length < sizeof(VS_FIXEDFILEINFO)) {
    return;
  }
  const auto* ffi = static_cast<const VS_FIXEDFILEINFO*>(fixed);
  if (ffi->dwSignature != VS_FFI_SIGNATURE) return;
  info.has_fixed_info = true;
  info.file_version[0] = HIWORD(ffi->dwFileVersionMS);
  info.file_version[1] = LOWORD(ffi->dwFileVersionMS);
  info.file_version[2] = HIWORD(ffi->dwFileVersionLS);
  info.file_version[3] = LOWORD(ffi->dwFileVersionLS);
  info.file_os = ffi->dwFileOS;
  info.file_type = ffi->dwFileType;
}

}  // namespace

std::optional<FileVersionInfo> ReadVersionInfo(const std::string& path) {
  DWORD unused = 0;
  const DWORD size = ::GetFileVersionInfoSizeA(path.c_str(), &unused);
  if (size == 0) return std::nullopt;
  std::vector<char> block(size);
  if (!::GetFileVersionInfoA(path.c_str(), 0, size, block.data())) return std::nullopt;

  FileVersionInfo info;
  ReadFixedInfo(block, info);
  const std::string table = FirstStringTable(block);
  if (!table.empty()) {
    info.comments = QueryText(block, table, "Comments");
    info.description = QueryText(block, table, "FileDescription");
    info.file_version_text = QueryText(block, table, "FileVersion");
    info.product_name = QueryText(block, table, "ProductName");
  }
  return info;
}

}  // namespace sg::platform::win32
