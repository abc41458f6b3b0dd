#pragma once
// The rows of the result list as the removal and the backup read them: one
// row per found item in display order, each with its check mark. The main
// window implements it over its list view; FoundItemRows serves the console
// scanner and the tests.
#include <cstddef>
#include <vector>

#include "common/found_items.h"
#include "common/spyware.h"

namespace sg {

struct ResultRow {
  const spyware* item = nullptr;  // the found item the row shows
  bool checked = false;
};

class ResultRows {
 public:
  virtual ~ResultRows() = default;
  virtual size_t Count() const = 0;
  // Row index in display order, 0 <= index < Count().
  virtual ResultRow Row(size_t index) const = 0;
  // Removes every row (the found items themselves stay).
  virtual void Clear() = 0;
};

// The stored found items of a run in table order, all with the same check
// mark.
class FoundItemRows : public ResultRows {
 public:
  FoundItemRows(const ScanResults& results, bool checked);
  // Rows given one by one, for tests and callers with a selection.
  FoundItemRows() = default;
  void Add(const spyware& item, bool checked) { rows_.push_back({&item, checked}); }

  size_t Count() const override { return rows_.size(); }
  ResultRow Row(size_t index) const override { return rows_[index]; }
  void Clear() override { rows_.clear(); }

 private:
  std::vector<ResultRow> rows_;
};

}  // namespace sg
