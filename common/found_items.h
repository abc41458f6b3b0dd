#pragma once
// The found items and counters of one scan run. Every section scan reports
// a match through AddFoundItem, which checks it against the ignore list.

#include <cstddef>
#include <cstdint>
#include <string>

#include "common/ignore_list.h"
#include "common/spyware.h"

namespace sg {

// Slots 1 to 1024 of FoundTable hold found items; slot 0 stays unused.
constexpr size_t kFoundCapacity = kTableSlots - 1;

class ScanResults {
 public:
  explicit ScanResults(const IgnoreList& ignore) : ignore_(ignore) {}

  // Before each scan run: every counter 0, every slot free.
  void Reset();

  // Stores the item in the next slot and returns true, or, when it is on the
  // ignore list, counts it as ignored and returns false. Beyond 1024 items
  // the item is counted in FoundCount but not stored (see DroppedCount).
  bool AddFoundItem(uint8_t category, uint8_t kind, uint8_t root, uint8_t action,
                    const std::string& text1, const std::string& text2, const std::string& text3);

  // Found items in slots 1, 2, ... with inuse 1; the first free slot (or the
  // end of the table) ends them.
  const SpywareTable& FoundTable() const { return table_; }

  // Items not ignored, stored or not: the summary and lnewtotal show this.
  int FoundCount() const { return found_count_; }
  int IgnoredCount() const { return ignored_count_; }
  // Items in the table: FoundCount up to 1024.
  int StoredCount() const;
  // Items found beyond the table's 1024 slots; they have no row.
  int DroppedCount() const { return found_count_ - StoredCount(); }

  // Raised by the section scans themselves.
  int ProcessCount = 0;
  int ModuleHits = 0;
  int KeyHits = 0;
  int FileHits = 0;
  int FolderHits = 0;
  int FoldersProcessed = 0;

 private:
  const IgnoreList& ignore_;
  SpywareTable table_{};
  int found_count_ = 0;
  int ignored_count_ = 0;
};

}  // namespace sg
