#pragma once
// Signature source: the readable text form of a reference file. One item a
// line, fields split by one TAB:
//   stamp<TAB>TEXT
//   category<TAB>NAME                       (in index order)
//   target<TAB>CATEGORY<TAB>KIND<TAB>ROOT<TAB>ACTION<TAB>TEXT1<TAB>TEXT2<TAB>TEXT3
// Texts use the escapes \\, \t and \xHH; lines starting with '#' and empty
// lines are ignored; lines end with LF or CR LF. sigc compiles it, and
// `sigc dump` and `sglscan --targets` print a loaded table in it.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/reference_file.h"
#include "common/spyware.h"

namespace sg {

// Where and why a source was refused. line is 1-based; 0 means the source
// as a whole (a missing stamp, no targets).
struct SourceError {
  size_t line = 0;
  std::string reason;
};

struct SourceParse {
  // Set when the source is accepted: texts as written (letter case kept),
  // stamp with its bytes 0 kept.
  std::optional<ReferenceContents> contents;
  SourceError error;  // set when it is refused
};

// Reads a source and refuses, with the line, whatever the scanner could not
// load from the compiled file or would read differently from what the
// source says.
SourceParse ParseSignatureSource(std::string_view text);

// Prints a loaded table as source text: stamp, categories in index order,
// then `count` targets in table order.
std::string FormatSignatureSource(const std::string& stamp,
                                  const std::vector<std::string>& categories,
                                  const spyware* targets, size_t count);
std::string FormatSignatureSource(const ReferenceContents& contents);

// Escapes bytes outside printable ASCII, backslash and TAB.
std::string EscapeSourceText(std::string_view bytes);
// Decodes the escapes of one field; nullopt with *reason set when the field
// holds a bad escape or a byte 255.
std::optional<std::string> UnescapeSourceText(std::string_view field, std::string* reason);

// The table a loader makes of these contents: bytes 0 of the stamp shown as
// '-', the three texts lower-cased.
ReferenceContents AsLoaded(ReferenceContents contents);

}  // namespace sg
