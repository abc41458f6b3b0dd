#pragma once
// The monitor's pictures, drawn at start with GDI: the status-bar banner
// and the about box's logo. (The icons are resources, drawn by
// art/make_icons.py at build time.)

#include "ui/win32/gdi.h"

namespace sg::monitor::win32 {

// 80 x 15: the shield icon and "Vigilet" on a dark blue strip.
ui::Bitmap MakeBanner();
// 240 x 72: the large shield icon and the product name in white on a blue
// gradient.
ui::Bitmap MakeLogo();

// 13 x 13 menu pictures on the menu colour: a lit or a dark lamp (status
// active or inactive), a down arrow lit or dark (autoscroll on or off).
ui::Bitmap MakeStatusMark(bool active);
ui::Bitmap MakeScrollMark(bool on);

}  // namespace sg::monitor::win32
