#pragma once
// Report-style list views with columns and optional check boxes.

#include <string>
#include <vector>

#include "ui/win32/control.h"

namespace sg::ui {

struct ListColumn {
  std::string title;
  int width = 100;
};

struct ListViewArgs {
  Bounds bounds;
  int id = 0;
  std::vector<ListColumn> columns;
  bool check_boxes = false;
};

class ListView : public Control {
 public:
  void Create(Window& parent, const ListViewArgs& args);
  // Adds a row at the end; returns its index. `data` is kept with the row.
  int AddRow(const std::vector<std::string>& cells, LPARAM data = 0);
  void Clear() { SendMessageA(hwnd_, LVM_DELETEALLITEMS, 0, 0); }
  int RowCount() const { return static_cast<int>(SendMessageA(hwnd_, LVM_GETITEMCOUNT, 0, 0)); }
  std::string CellText(int row, int column) const;
  LPARAM RowData(int row) const;
  bool Checked(int row) const;
  void SetChecked(int row, bool on);
};

}  // namespace sg::ui
