#pragma once
// The status bar at the bottom of a window, split into panels.

#include <functional>
#include <string>
#include <vector>

#include "ui/win32/control.h"

namespace sg::ui {

struct StatusBarArgs {
  int id = 0;
  // Widths of the panels in pixels; -1 for a panel that takes the rest.
  std::vector<int> panel_widths;
  bool size_grip = true;
};

class StatusBar : public Control {
 public:
  void Create(Window& parent, const StatusBarArgs& args);
  void SetPanelText(int panel, const std::string& text);
  std::string PanelText(int panel) const;
  // The panel is painted by the handler instead of showing a text.
  void SetOwnerDrawn(Window& parent, int panel, std::function<void(HDC, const RECT&)> paint);
  // Keeps its place at the bottom after the parent was resized.
  void FollowParentSize() { SendMessageA(hwnd_, WM_SIZE, 0, 0); }
  int Height() const;
};

}  // namespace sg::ui
