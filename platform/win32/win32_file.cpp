#include "platform/win32/win32_file.h"

#include <algorithm>

#include "platform/win32/win32_time.h"

namespace sg::platform {
namespace {

// ReadFile and WriteFile take a DWORD count; larger requests go in pieces.
constexpr size_t kMaxChunk = 1u << 30;

}  // namespace

int64_t Win32File::Read(void* buffer, size_t size) {
  DWORD got = 0;
  const DWORD want = static_cast<DWORD>(std::min(size, kMaxChunk));
  if (!::ReadFile(handle_.Get(), buffer, want, &got, nullptr)) return -1;
  return got;
}

bool Win32File::Write(const void* buffer, size_t size) {
  const char* bytes = static_cast<const char*>(buffer);
  while (size > 0) {
    DWORD written = 0;
    const DWORD chunk = static_cast<DWORD>(std::min(size, kMaxChunk));
    if (!::WriteFile(handle_.Get(), bytes, chunk, &written, nullptr) || written == 0) return false;
    bytes += written;
    size -= written;
  }
  return true;
}

bool Win32File::Seek(uint64_t offset) {
  LARGE_INTEGER distance;
  distance.QuadPart = static_cast<LONGLONG>(offset);
  return ::SetFilePointerEx(handle_.Get(), distance, nullptr, FILE_BEGIN) != 0;
}

std::optional<uint64_t> Win32File::Size() {
  LARGE_INTEGER size;
  if (!::GetFileSizeEx(handle_.Get(), &size)) return std::nullopt;
  return static_cast<uint64_t>(size.QuadPart);
}

bool Win32File::SetLastWriteTime(FileTime time) {
  const FILETIME ft = win32::ToFILETIME(time);
  return ::SetFileTime(handle_.Get(), nullptr, nullptr, &ft) != 0;
}

}  // namespace sg::platform
