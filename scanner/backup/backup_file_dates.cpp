#include "scanner/backup/backup_file_dates.h"

namespace sg::backup_dates {

int32_t PackedLocalDate(platform::Desktop& desktop, platform::FileTime utc) {
  return static_cast<int32_t>(platform::ToDosDateTime(desktop.ToLocal(utc)));
}

platform::FileTime FromPackedLocalDate(platform::Desktop& desktop, int32_t packed) {
  return desktop.ToUtc(platform::FromDosDateTime(static_cast<uint32_t>(packed)));
}

}  // namespace sg::backup_dates
