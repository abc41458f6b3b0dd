#pragma once
// The reference file reflist.sig: version stamp, category names and the
// scrambled body of target records. The parser is shared by the scanner,
// the monitor and sigc; each program keeps its own reading rules.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "common/spyware.h"

namespace sg {

// Byte layout.
constexpr size_t kStampOffset = 1;
constexpr size_t kCategoryOffset = 25;
constexpr size_t kBodyOffset = 257;
constexpr unsigned char kTextEnd = 255;

// How much of the file a program reads and how many records it needs.
struct ReferenceFileRules {
  size_t buffer_size;  // bytes read at most; the rest of a longer file is cut
  size_t min_records;  // fewer complete records is a failed load
};
constexpr ReferenceFileRules kScannerReferenceRules{165537, 1};
constexpr ReferenceFileRules kMonitorReferenceRules{465537, 2};

struct ReferenceContents {
  std::string version_stamp;                // byte 0 shown as '-'
  std::vector<std::string> category_names;  // index = category number
  std::vector<spyware> targets;             // file order, texts lower-cased, inuse 0
};

// Where and why a file was refused.
struct ReferenceError {
  size_t offset = 0;  // file offset of the offending byte
  std::string reason;
  std::string Describe() const;  // "offset 1234: <reason>"
};

// A file is accepted when its header and body are well formed and it holds
// at least rules.min_records records. A well-formed file with fewer records
// still hands its records over in `contents` (the monitor keeps watching
// them), but carries an error as well.
struct ReferenceParse {
  std::optional<ReferenceContents> contents;  // set when the file is well formed
  ReferenceError error;                       // reason set when the load fails

  bool accepted() const { return contents.has_value() && error.reason.empty(); }
};

// Parses the bytes of a whole reference file under the given rules (bytes
// past rules.buffer_size are ignored, as the reader never sees them).
ReferenceParse ParseReferenceFile(const std::string& file_bytes, const ReferenceFileRules& rules);

// Builds the bytes of a reference file; the inverse of the parser for any
// contents the parser accepts. Texts are written as given (not lowered).
// Throws std::invalid_argument, naming the field, for contents the format
// cannot hold: a stamp over 23 bytes or with a byte 0 or 255, no category
// name, names that do not fit offsets 25 to 256 or that would read back
// differently, texts with a byte 255, numbers out of range, a category
// without a name, no targets or more than 1025.
std::string BuildReferenceFile(const ReferenceContents& contents);

}  // namespace sg
