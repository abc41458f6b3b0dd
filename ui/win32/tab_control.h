#pragma once
// Tab controls whose tabs show and hide pages of controls.

#include <functional>
#include <string>
#include <vector>

#include "ui/win32/control.h"

namespace sg::ui {

struct TabControlArgs {
  Bounds bounds;
  int id = 0;
  std::vector<std::string> tabs;
  // Runs after the user picked another tab.
  std::function<void(int)> on_change;
};

class TabControl : public Control {
 public:
  void Create(Window& parent, const TabControlArgs& args);
  int Selected() const { return static_cast<int>(SendMessageA(hwnd_, TCM_GETCURSEL, 0, 0)); }
  void Select(int tab);
  // The area inside the tabs where a page's controls go, in parent coordinates.
  RECT PageArea() const;
};

}  // namespace sg::ui
