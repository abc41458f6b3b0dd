#include "scanner/backup/backup_file_reader.h"

#include <algorithm>

#include "scanner/backup/backup_file_format.h"

namespace sg::backup_reader {
namespace {
constexpr size_t kChunk = 1 << 16;
}

std::unique_ptr<VolumeReader> VolumeReader::Open(platform::FileSystem& files,
                                                 const std::string& path) {
  auto file = files.Open(path, platform::OpenMode::Read);
  if (!file) return nullptr;
  const auto size = file->Size();
  if (!size) return nullptr;
  return std::unique_ptr<VolumeReader>(new VolumeReader(std::move(file), static_cast<int64_t>(*size)));
}

VolumeReader::VolumeReader(std::unique_ptr<platform::File> file, int64_t size)
    : file_(std::move(file)), size_(size) {}

bool VolumeReader::Fill(size_t wanted) {
  if (wanted > static_cast<uint64_t>(Remaining())) return false;
  if (buffer_start_ > 0) {
    buffer_.erase(0, buffer_start_);
    buffer_start_ = 0;
  }
  while (buffer_.size() < wanted) {
    const size_t old = buffer_.size();
    buffer_.resize(old + std::max(kChunk, wanted - old));
    const int64_t got = file_->Read(buffer_.data() + old, buffer_.size() - old);
    buffer_.resize(old + static_cast<size_t>(std::max<int64_t>(got, 0)));
    // The file shrank or broke while being read.
    if (got <= 0) return false;
  }
  return true;
}

bool VolumeReader::ReadInt32(int32_t& value) {
  std::string bytes;
  if (!ReadBytes(4, bytes)) return false;
  value = backup_format::GetInt32(reinterpret_cast<const unsigned char*>(bytes.data()));
  return true;
}

bool VolumeReader::ReadBytes(size_t count, std::string& out) {
  if (buffer_.size() - buffer_start_ < count && !Fill(count)) return false;
  out.assign(buffer_, buffer_start_, count);
  buffer_start_ += count;
  position_ += static_cast<int64_t>(count);
  return true;
}

bool VolumeReader::Skip(int64_t count) {
  if (count < 0 || count > Remaining()) return false;
  const size_t buffered = buffer_.size() - buffer_start_;
  if (static_cast<uint64_t>(count) <= buffered) {
    buffer_start_ += static_cast<size_t>(count);
  } else {
    if (!file_->Seek(static_cast<uint64_t>(position_ + count))) return false;
    buffer_.clear();
    buffer_start_ = 0;
  }
  position_ += count;
  return true;
}

}  // namespace sg::backup_reader
