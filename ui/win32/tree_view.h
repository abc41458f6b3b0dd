#pragma once
// Tree views with optional check boxes.

#include <string>

#include "ui/win32/control.h"

#include <commctrl.h>

namespace sg::ui {

struct TreeViewArgs {
  Bounds bounds;
  int id = 0;
  bool check_boxes = false;
};

class TreeView : public Control {
 public:
  void Create(Window& parent, const TreeViewArgs& args);
  // Adds a node under `parent` (TVI_ROOT for a top node).
  HTREEITEM Add(HTREEITEM parent, const std::string& text, LPARAM data = 0);
  void Clear() { SendMessageA(hwnd_, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(TVI_ROOT)); }
  bool Checked(HTREEITEM item) const;
  void SetChecked(HTREEITEM item, bool on);
  std::string ItemText(HTREEITEM item) const;
  void Expand(HTREEITEM item) { SendMessageA(hwnd_, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(item)); }
};

}  // namespace sg::ui
