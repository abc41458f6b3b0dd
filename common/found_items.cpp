#include "common/found_items.h"

#include <algorithm>

namespace sg {

void ScanResults::Reset() {
  for (spyware& slot : table_) slot.inuse = 0;
  found_count_ = ignored_count_ = 0;
  ProcessCount = ModuleHits = KeyHits = FileHits = FolderHits = FoldersProcessed = 0;
}

int ScanResults::StoredCount() const {
  return std::min(found_count_, static_cast<int>(kFoundCapacity));
}

bool ScanResults::AddFoundItem(uint8_t category, uint8_t kind, uint8_t root, uint8_t action,
                               const std::string& text1, const std::string& text2,
                               const std::string& text3) {
  const spyware item{category, kind, root, action, text1, text2, text3, 1};
  if (ignore_.IsIgnored(item)) {
    ++ignored_count_;
    return false;
  }
  ++found_count_;
  if (found_count_ <= static_cast<int>(kFoundCapacity)) table_[found_count_] = item;
  return true;
}

}  // namespace sg
