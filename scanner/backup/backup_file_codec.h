#pragma once
// One block of file content as the archive keeps it: a complete zlib stream
// when that fits the block size, else the bytes unchanged.

#include <cstddef>
#include <memory>
#include <string>

namespace sg::backup_codec {

enum class PackResult { Compressed, Stored, Failed };

struct PackedBlock {
  PackResult result = PackResult::Failed;
  size_t input_size = 0;
  // The block as written: its 32-bit length (positive when compressed,
  // negative when stored) followed by its bytes. Empty when Failed.
  std::string record;
};

// A deflate stream kept for one thread and reset between blocks. A reset
// stream gives the same bytes as a new one, but a new one allocates and
// clears about 256 KB: more work than compressing a 16 KB block of text,
// and memory traffic that keeps the threads from scaling. Each thread owns
// its own (not thread_local: mingw runs thread_local destructors at thread
// and process exit unreliably, and a crash there was seen under Wine).
class Deflater {
 public:
  Deflater();
  ~Deflater();
  Deflater(const Deflater&) = delete;
  Deflater& operator=(const Deflater&) = delete;

 private:
  friend PackedBlock PackBlock(const char*, size_t, int, Deflater&);
  struct Stream;
  std::unique_ptr<Stream> stream_;
};

// Compresses as a fresh zlib stream would, at the given level (0-9 or
// Z_DEFAULT_COMPRESSION) and zlib's default window and memory; size is at
// most the block size. Blocks can be packed on any thread, each with a
// deflater of its own.
PackedBlock PackBlock(const char* data, size_t size, int level, Deflater& deflater);

// Expands one compressed block into out (replaced, at most the block size).
// False when zlib refuses the data or the stream does not end within it.
bool ExpandBlock(const char* data, size_t size, std::string& out);

}  // namespace sg::backup_codec
