#include "scanner/backup/backup_file_codec.h"

#include <zlib.h>

#include "scanner/backup/backup_file_format.h"

namespace sg::backup_codec {

using backup_format::kBlockSize;

namespace {

Bytef* InputBytes(const char* data) {
  return reinterpret_cast<Bytef*>(const_cast<char*>(data));
}

// One deflate stream per thread, reset between blocks. A reset stream
// gives the same bytes as a new one, but a new one allocates and clears
// about 256 KB: more work than compressing a 16 KB block of text, and
// memory traffic that keeps the threads from scaling.
class ThreadDeflater {
 public:
  ~ThreadDeflater() {
    if (ready_) deflateEnd(&stream_);
  }
  // A stream in its initial state for the level, or nullptr.
  z_stream* Fresh(int level) {
    if (ready_ && level == level_ && deflateReset(&stream_) == Z_OK) return &stream_;
    if (ready_) deflateEnd(&stream_);
    stream_ = z_stream{};
    ready_ = deflateInit(&stream_, level) == Z_OK;
    level_ = level;
    return ready_ ? &stream_ : nullptr;
  }

 private:
  z_stream stream_{};
  bool ready_ = false;
  int level_ = 0;
};

}  // namespace

PackedBlock PackBlock(const char* data, size_t size, int level) {
  PackedBlock block;
  block.input_size = size;
  thread_local ThreadDeflater deflater;
  z_stream* stream = deflater.Fresh(level);
  if (!stream) return block;

  std::string out(4 + kBlockSize, '\0');
  stream->next_in = InputBytes(data);
  stream->avail_in = static_cast<uInt>(size);
  stream->next_out = reinterpret_cast<Bytef*>(out.data() + 4);
  stream->avail_out = static_cast<uInt>(kBlockSize);
  const int status = deflate(stream, Z_FINISH);
  const size_t produced = kBlockSize - stream->avail_out;

  if (status == Z_STREAM_END) {
    out.resize(4 + produced);
    std::string length;
    backup_format::PutInt32(length, static_cast<int32_t>(produced));
    out.replace(0, 4, length);
    block.result = PackResult::Compressed;
    block.record = std::move(out);
  } else if (status == Z_OK) {
    // The output buffer was too small for the whole stream: the block does
    // not shrink, so it goes in as it is.
    block.record.reserve(4 + size);
    backup_format::PutInt32(block.record, -static_cast<int32_t>(size));
    block.record.append(data, size);
    block.result = PackResult::Stored;
  }
  return block;
}

bool ExpandBlock(const char* data, size_t size, std::string& out) {
  out.assign(kBlockSize, '\0');
  z_stream stream{};
  if (inflateInit(&stream) != Z_OK) {
    out.clear();
    return false;
  }
  stream.next_in = InputBytes(data);
  stream.avail_in = static_cast<uInt>(size);
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(kBlockSize);
  const int status = inflate(&stream, Z_NO_FLUSH);
  out.resize(kBlockSize - stream.avail_out);
  inflateEnd(&stream);
  // A stream that has not ended is cut short or expands past the block
  // size; writing what it gave would store a silently shortened file.
  if (status != Z_STREAM_END) {
    out.clear();
    return false;
  }
  return true;
}

}  // namespace sg::backup_codec
