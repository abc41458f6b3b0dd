// Feeds arbitrary bytes to the ignore-list parser. The entries it reads must
// serialize and read back unchanged, unless the writer refuses them for a
// reason the format gives: a category that reads as a list mark, or a list
// too large for the file.

#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "common/ignore_file.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

bool WriterMayRefuse(const std::vector<sg::spyware>& entries) {
  size_t size = sg::kIgnoreEndMarkSize;
  for (const sg::spyware& e : entries) {
    if (e.category == sg::kIgnoreEmptyByte || e.category == sg::kIgnoreEndByte) return true;
    size += 4 + e.text1.size() + e.text2.size() + e.text3.size() + 3 + 2;
  }
  return size > sg::kIgnoreFileMax;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const sg::IgnoreParse parse = sg::ParseIgnoreList(std::string(reinterpret_cast<const char*>(data), size));
  Check(parse.entries.size() <= sg::kIgnoreCapacity);
  Check(parse.end != sg::IgnoreListEnd::EndMark || !parse.entries.empty());

  std::string bytes;
  try {
    bytes = sg::SerializeIgnoreList(parse.entries);
  } catch (const std::runtime_error&) {
    Check(WriterMayRefuse(parse.entries));
    return 0;
  }
  const sg::IgnoreParse again = sg::ParseIgnoreList(bytes);
  Check(again.end == (parse.entries.empty() ? sg::IgnoreListEnd::EmptyMark : sg::IgnoreListEnd::EndMark));
  Check(again.entries.size() == parse.entries.size());
  for (size_t i = 0; i < parse.entries.size(); ++i) {
    Check(sg::SameEntry(again.entries[i], parse.entries[i]));
    Check(again.entries[i].inuse == 1 && parse.entries[i].inuse == 1);
  }
  return 0;
}
