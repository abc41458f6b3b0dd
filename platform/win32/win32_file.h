#pragma once
// An open file over a Win32 file handle.

#include "platform/file_system.h"
#include "platform/win32/win32_handles.h"

namespace sg::platform {

class Win32File final : public File {
 public:
  explicit Win32File(win32::UniqueHandle handle) : handle_(std::move(handle)) {}

  int64_t Read(void* buffer, size_t size) override;
  bool Write(const void* buffer, size_t size) override;
  bool Seek(uint64_t offset) override;
  std::optional<uint64_t> Size() override;
  bool SetLastWriteTime(FileTime time) override;

 private:
  win32::UniqueHandle handle_;
};

}  // namespace sg::platform
