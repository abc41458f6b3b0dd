#pragma once
// File dates as an archive keeps them: packed DOS date and time in local
// time, as a 32-bit number.

#include <cstdint>

#include "platform/desktop.h"
#include "platform/file_time.h"

namespace sg::backup_dates {

int32_t PackedLocalDate(platform::Desktop& desktop, platform::FileTime utc);
platform::FileTime FromPackedLocalDate(platform::Desktop& desktop, int32_t packed);

}  // namespace sg::backup_dates
