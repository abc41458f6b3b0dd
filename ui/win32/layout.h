#pragma once
// Small helpers for placing controls in rows and columns.

#include <windows.h>

#include "ui/win32/control.h"

namespace sg::ui {

// Bounds of a rectangle shrunk by a margin on every side.
inline Bounds Inset(const RECT& rect, int margin) {
  return Bounds{rect.left + margin, rect.top + margin, rect.right - rect.left - 2 * margin,
                rect.bottom - rect.top - 2 * margin};
}

// The next row below `above`, the same width, `gap` pixels lower.
inline Bounds Below(const Bounds& above, int height, int gap = 4) {
  return Bounds{above.x, above.y + above.height + gap, above.width, height};
}

// The next cell right of `left`, the same height, `gap` pixels further.
inline Bounds RightOf(const Bounds& left, int width, int gap = 6) {
  return Bounds{left.x + left.width + gap, left.y, width, left.height};
}

// A window's outer size for a wanted client size, with its styles and menu.
inline SIZE OuterSize(int client_width, int client_height, DWORD style, DWORD ex_style, bool has_menu) {
  RECT rect{0, 0, client_width, client_height};
  AdjustWindowRectEx(&rect, style, has_menu, ex_style);
  return SIZE{rect.right - rect.left, rect.bottom - rect.top};
}

// Top-left corner that centres a window of that size over a rectangle.
inline POINT CentreOver(const RECT& over, int width, int height) {
  return POINT{over.left + (over.right - over.left - width) / 2, over.top + (over.bottom - over.top - height) / 2};
}

}  // namespace sg::ui
