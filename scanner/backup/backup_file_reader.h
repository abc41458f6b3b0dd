#pragma once
// Reads an archive volume front to back through a buffer, and knows how
// much of it is left, so that no length taken from the archive is trusted
// further than the file goes.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/file_system.h"

namespace sg::backup_reader {

class VolumeReader {
 public:
  // Null when the volume cannot be opened or its size read.
  static std::unique_ptr<VolumeReader> Open(platform::FileSystem& files, const std::string& path);

  int64_t Remaining() const { return size_ - position_; }
  // False (nothing consumed) when fewer bytes are left or reading fails.
  bool ReadInt32(int32_t& value);
  bool ReadBytes(size_t count, std::string& out);
  bool Skip(int64_t count);

 private:
  VolumeReader(std::unique_ptr<platform::File> file, int64_t size);
  bool Fill(size_t wanted);

  std::unique_ptr<platform::File> file_;
  int64_t size_;
  int64_t position_ = 0;  // of the next byte handed out
  std::string buffer_;    // bytes from position_ on
  size_t buffer_start_ = 0;
};

}  // namespace sg::backup_reader
