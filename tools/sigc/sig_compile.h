#pragma once
// Compiling a signature source into the bytes of a reference file, with the
// check that the scanner's own reading of those bytes gives back the table
// the source describes.

#include <optional>
#include <string>
#include <string_view>

#include "common/reference_file.h"
#include "common/signature_source.h"

namespace sg {

struct CompiledSource {
  std::string file_bytes;
  ReferenceContents loaded;  // the table the scanner must read from file_bytes
};

struct CompileOutcome {
  std::optional<CompiledSource> compiled;  // set on success
  SourceError error;                       // set on refusal
};

CompileOutcome CompileSignatureSource(std::string_view source_text);

// Empty when the bytes load, under the scanner's rules, to exactly
// `expected`; otherwise the first difference.
std::string CheckReferenceBytes(const std::string& file_bytes, const ReferenceContents& expected);

}  // namespace sg
