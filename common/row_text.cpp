#include "common/row_text.h"

namespace sg {

namespace {

const std::string& PreferredOr(const std::string& preferred, const std::string& fallback) {
  return preferred.empty() ? fallback : preferred;
}

}  // namespace

const std::string& ResultRowText(const spyware& item) {
  if (item.kind == kRegKey || item.kind == kFolder) return PreferredOr(item.text1, item.text2);
  return PreferredOr(item.text2, item.text1);
}

const std::string& IgnoreRowText(const spyware& entry) {
  return PreferredOr(entry.text2, entry.text1);
}

}  // namespace sg
