#pragma once
// Colours of the log view's display styles: a vertical gradient behind the
// text and the text colour. The log is a standard edit control (so screen
// readers read it), which draws its selection in the system's colours.

#include <windows.h>

#include <cstdint>

namespace sg::monitor::win32 {

struct LogStyle {
  COLORREF gradient_top;
  COLORREF gradient_bottom;
  COLORREF text;
};

// Style 0 standard (system colours), 1 green, 2 blue; any other number
// gives the standard style (callers pass only 0 to 2).
LogStyle LogStyleOf(uint32_t style);

constexpr char kLogFontFace[] = "Courier New";
constexpr int kLogFontPoints = 9;

}  // namespace sg::monitor::win32
