#pragma once
// One block of file content as the archive keeps it: a complete zlib stream
// when that fits the block size, else the bytes unchanged.

#include <cstddef>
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

// Compresses as a fresh zlib stream would, at the given level (0-9 or
// Z_DEFAULT_COMPRESSION) and zlib's default window and memory; size is at
// most the block size. Pure: blocks can be packed on any thread.
PackedBlock PackBlock(const char* data, size_t size, int level);

// Expands one compressed block into out (replaced, at most the block size).
// False when zlib refuses the data or the stream does not end within it.
bool ExpandBlock(const char* data, size_t size, std::string& out);

}  // namespace sg::backup_codec
