#pragma once
// The progress window of one backup-set command: shown with its title when
// the command starts, closed however the command ends.
#include "scanner/backup/backup_set.h"

namespace sg {

class BackupSets::ProgressWindow {
 public:
  // Giving the window a title clears its cancel flag.
  ProgressWindow(BackupSets& sets, int title_message) : view_(*sets.scanner_.view) {
    sets.cancelled_ = false;
    view_.ShowProgressWindow(sets.scanner_.Text(title_message), 100);
  }
  ~ProgressWindow() { view_.CloseProgressWindow(); }
  ProgressWindow(const ProgressWindow&) = delete;
  ProgressWindow& operator=(const ProgressWindow&) = delete;

 private:
  ScanView& view_;
};

}  // namespace sg
