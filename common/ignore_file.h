#pragma once
// The bytes of the ignore list file "ignorelst", shared by the scanner and
// the monitor: per entry the four small numbers, three texts each ended by
// 253 and the trailer 1, 253; after the last entry sixteen bytes 252. An
// empty list is fourteen bytes 250 and two bytes 252.

#include <cstddef>
#include <string>
#include <vector>

#include "common/spyware.h"

namespace sg {

constexpr size_t kIgnoreBufferSize = 65537;  // bytes a reader looks at
constexpr size_t kIgnoreFileMax = 65536;     // bytes a writer may produce
constexpr size_t kIgnoreCapacity = 1024;     // entries
constexpr size_t kIgnoreEndMarkSize = 16;
constexpr unsigned char kIgnoreTextEnd = 253;
constexpr unsigned char kIgnoreEndByte = 252;
constexpr unsigned char kIgnoreEmptyByte = 250;
constexpr char kIgnoreFileName[] = "ignorelst";
constexpr char kIgnoreTempName[] = "igntmp";

enum class IgnoreListEnd {
  EndMark,    // entries followed by the end mark: a good list
  EmptyMark,  // the empty-list mark where the first entry would begin
  Damaged,    // anything else; the entries before the damage are kept
};

struct IgnoreParse {
  std::vector<spyware> entries;  // in file order, inuse 1
  IgnoreListEnd end = IgnoreListEnd::Damaged;
  size_t offset = 0;             // where reading stopped, unless at the end mark
  std::string reason;            // why, for EmptyMark and Damaged
};

// Reads a list as the loaders do: the file's first 65,537 bytes in a buffer
// pre-filled with 252. The end mark must be a byte of the file itself, so a
// file cut right after an entry counts as damaged. At most 1024 entries.
IgnoreParse ParseIgnoreList(const std::string& file_bytes);

// The file bytes of a list; the empty-list mark for no entries. Throws
// std::runtime_error for a list the readers would not read back: more than
// 1024 entries, a text with the byte 253, an entry whose category is 250 or
// 252 (list marks), or a file over 65,536 bytes.
std::string SerializeIgnoreList(const std::vector<spyware>& entries);

}  // namespace sg
