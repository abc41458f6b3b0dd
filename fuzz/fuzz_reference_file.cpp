// Feeds arbitrary bytes to the reference-file parser under the scanner's and
// the monitor's rules. Whatever the parser accepts must be writable by the
// builder, and the written file must read back to the same contents.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "common/reference_file.h"

namespace {

bool SameContents(const sg::ReferenceContents& a, const sg::ReferenceContents& b) {
  if (a.version_stamp != b.version_stamp || a.category_names != b.category_names ||
      a.targets.size() != b.targets.size())
    return false;
  for (size_t i = 0; i < a.targets.size(); ++i)
    if (!sg::SameEntry(a.targets[i], b.targets[i]) || a.targets[i].inuse != b.targets[i].inuse) return false;
  return true;
}

void Check(bool condition) {
  if (!condition) std::abort();
}

void RoundTrip(const std::string& bytes, const sg::ReferenceFileRules& rules) {
  const sg::ReferenceParse parse = sg::ParseReferenceFile(bytes, rules);
  Check(parse.contents.has_value() || !parse.error.reason.empty());
  if (!parse.contents) return;
  Check(!parse.contents->targets.empty() && parse.contents->targets.size() <= sg::kTableSlots);

  const std::string rebuilt = sg::BuildReferenceFile(*parse.contents);  // throws: a finding
  const sg::ReferenceParse again = sg::ParseReferenceFile(rebuilt, rules);
  Check(again.contents.has_value());
  Check(SameContents(*again.contents, *parse.contents));
  Check(again.accepted() == parse.accepted());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  RoundTrip(bytes, sg::kScannerReferenceRules);
  RoundTrip(bytes, sg::kMonitorReferenceRules);
  return 0;
}
