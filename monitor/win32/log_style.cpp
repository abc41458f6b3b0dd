#include "monitor/win32/log_style.h"

namespace sg::monitor::win32 {

LogStyle LogStyleOf(uint32_t style) {
  switch (style) {
    case 1:
      return LogStyle{RGB(0, 0, 0), RGB(0, 111, 55), RGB(168, 255, 168)};
    case 2:
      return LogStyle{RGB(0, 40, 81), RGB(128, 128, 255), RGB(213, 213, 255)};
    default:
      return LogStyle{GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_WINDOWTEXT)};
  }
}

}  // namespace sg::monitor::win32
