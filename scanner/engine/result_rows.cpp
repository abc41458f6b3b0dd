#include "scanner/engine/result_rows.h"

namespace sg {

FoundItemRows::FoundItemRows(const ScanResults& results, bool checked) {
  const SpywareTable& table = results.FoundTable();
  for (size_t slot = 1; slot < table.size() && table[slot].inuse == 1; ++slot) {
    rows_.push_back({&table[slot], checked});
  }
}

}  // namespace sg
