#include "scanner/backup/backup_file_codec.h"

#include <zlib.h>

#include "scanner/backup/backup_file_format.h"

namespace sg::backup_codec {

using backup_format::kBlockSize;

namespace {

Bytef* InputBytes(const char* data) {
  return reinterpret_cast<Bytef*>(const_cast<char*>(data));
}

}  // namespace

struct Deflater::Stream {
  ~Stream() {
    if (ready) deflateEnd(&stream);
  }
  // A stream in its initial state for the level, or nullptr.
  z_stream* Fresh(int wanted_level) {
    if (ready && wanted_level == level && deflateReset(&stream) == Z_OK) return &stream;
    if (ready) deflateEnd(&stream);
    stream = z_stream{};
    ready = deflateInit(&stream, wanted_level) == Z_OK;
    level = wanted_level;
    return ready ? &stream : nullptr;
  }

  z_stream stream{};
  bool ready = false;
  int level = 0;
};

Deflater::Deflater() : stream_(std::make_unique<Stream>()) {}
Deflater::~Deflater() = default;

PackedBlock PackBlock(const char* data, size_t size, int level, Deflater& deflater) {
  PackedBlock block;
  block.input_size = size;
  z_stream* stream = deflater.stream_->Fresh(level);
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
