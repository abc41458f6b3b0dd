#include "tools/sigc/sig_compile.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <string_view>

namespace sg {
namespace {

// The builder writes only what its parser gives back, and a stamp byte 0
// reads back as '-'. Sources may still ask for the byte 0 itself, as older
// files carry it, so the stamp is built with '-' and its own bytes are put
// back in place afterwards.
std::string BuildWithStamp(ReferenceContents contents) {
  const std::string stamp = contents.version_stamp;
  std::replace(contents.version_stamp.begin(), contents.version_stamp.end(), '\0', '-');
  std::string file = BuildReferenceFile(contents);
  file.replace(kStampOffset, stamp.size(), stamp);
  return file;
}

std::string FirstDifference(const ReferenceContents& read, const ReferenceContents& expected) {
  if (read.version_stamp != expected.version_stamp)
    return "the stamp reads back as \"" + EscapeSourceText(read.version_stamp) + "\"";
  if (read.category_names != expected.category_names)
    return "the category names read back as " + std::to_string(read.category_names.size()) +
           " names, not as the " + std::to_string(expected.category_names.size()) + " written";
  if (read.targets.size() != expected.targets.size())
    return std::to_string(read.targets.size()) + " targets read back, " +
           std::to_string(expected.targets.size()) + " written";
  for (size_t i = 0; i < read.targets.size(); ++i) {
    const spyware& a = read.targets[i];
    if (!SameEntry(a, expected.targets[i]) || a.inuse != 0)
      return "target " + std::to_string(i) + " reads back differently";
  }
  return {};
}

}  // namespace

std::string CheckReferenceBytes(const std::string& file_bytes, const ReferenceContents& expected) {
  const ReferenceParse parse = ParseReferenceFile(file_bytes, kScannerReferenceRules);
  if (!parse.accepted())
    return "the scanner refuses it: " + parse.error.Describe();
  return FirstDifference(*parse.contents, expected);
}

CompileOutcome CompileSignatureSource(std::string_view source_text) {
  CompileOutcome outcome;
  SourceParse parse = ParseSignatureSource(source_text);
  if (!parse.contents) {
    outcome.error = std::move(parse.error);
    return outcome;
  }
  CompiledSource compiled;
  try {
    compiled.file_bytes = BuildWithStamp(*parse.contents);
  } catch (const std::invalid_argument& refused) {
    outcome.error.reason = std::string("internal check failed: ") + refused.what();
    return outcome;
  }
  compiled.loaded = AsLoaded(std::move(*parse.contents));
  const std::string difference = CheckReferenceBytes(compiled.file_bytes, compiled.loaded);
  if (!difference.empty()) {
    outcome.error.reason = "internal check failed: " + difference;
    return outcome;
  }
  outcome.compiled = std::move(compiled);
  return outcome;
}

}  // namespace sg
