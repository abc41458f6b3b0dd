#pragma once
// What the removal does to one found item, by its kind and action.
#include <string>
#include <vector>

#include "common/spyware.h"
#include "scanner/engine/scanner.h"

namespace sg {

// The files of one removal run that could not be deleted.
struct UndeletedFiles {
  std::vector<std::string> failure_lines;  // path, " (", category name, ")"
  std::vector<std::string> paths;          // the same files, bare
};

struct ActionOutcome {
  int word = 0;          // message number of the log line's action word; 0 for none
  bool counted = false;  // raises the removal total
};

ActionOutcome RemoveItem(Scanner& scanner, const spyware& item, UndeletedFiles& undeleted);

}  // namespace sg
