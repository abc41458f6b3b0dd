// The list and tree controls the scanner's windows will use: cell texts of
// any length, row data, and check states.

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "ui/win32/list_view.h"
#include "ui/win32/tab_control.h"
#include "ui/win32/tree_view.h"
#include "ui/win32/window.h"

namespace sg::ui {
namespace {

class HostWindow : public Window {
 public:
  HostWindow() { Create(WindowClassArgs{"SgListHost"}, WindowArgs{"host", WS_OVERLAPPEDWINDOW, 0, 0, 0, 400, 300}); }
};

class ListControls : public testing::Test {
 protected:
  void SetUp() override {
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_LISTVIEW_CLASSES | ICC_TREEVIEW_CLASSES | ICC_TAB_CLASSES};
    InitCommonControlsEx(&controls);
  }
  HostWindow host_;
};

TEST_F(ListControls, ListViewGivesBackCellsOfAnyLengthAndRowData) {
  ListView list;
  list.Create(host_, ListViewArgs{{0, 0, 300, 200}, 10, {{"Item", 100}, {"Location", 180}}, true});
  // Longer than the first buffer the cell reader tries.
  std::string long_path = "HKEY_LOCAL_MACHINE\\" + std::string(1000, 'k');
  list.AddRow({"short", "C:\\x"}, 11);
  list.AddRow({"long", long_path}, 22);
  ASSERT_EQ(list.RowCount(), 2);
  EXPECT_EQ(list.CellText(0, 1), "C:\\x");
  EXPECT_EQ(list.CellText(1, 1), long_path);
  EXPECT_EQ(list.RowData(1), 22);
}

TEST_F(ListControls, ListViewCheckStatesAreKeptPerRow) {
  ListView list;
  list.Create(host_, ListViewArgs{{0, 0, 300, 200}, 10, {{"Item", 100}}, true});
  for (const char* name : {"a", "b", "c"}) list.AddRow({name});
  list.SetChecked(0, true);
  list.SetChecked(2, true);
  list.SetChecked(2, false);
  EXPECT_TRUE(list.Checked(0));
  EXPECT_FALSE(list.Checked(1));
  EXPECT_FALSE(list.Checked(2));
}

TEST_F(ListControls, TreeViewCheckStatesAndTexts) {
  TreeView tree;
  tree.Create(host_, TreeViewArgs{{0, 0, 300, 200}, 11, true});
  HTREEITEM memory = tree.Add(TVI_ROOT, "Scan Memory");
  HTREEITEM drives = tree.Add(TVI_ROOT, "Drives");
  HTREEITEM drive_c = tree.Add(drives, "C:");
  tree.SetChecked(memory, true);
  tree.SetChecked(drive_c, true);
  tree.SetChecked(memory, false);
  EXPECT_FALSE(tree.Checked(memory));
  EXPECT_FALSE(tree.Checked(drives));
  EXPECT_TRUE(tree.Checked(drive_c));
  EXPECT_EQ(tree.ItemText(drive_c), "C:");
}

TEST_F(ListControls, TabControlReportsThePickedTab) {
  TabControl tabs;
  int picked = -1;
  tabs.Create(host_, TabControlArgs{{0, 0, 300, 200}, 12, {"Scan", "Results", "Log"}, [&](int tab) { picked = tab; }});
  tabs.Select(2);
  EXPECT_EQ(tabs.Selected(), 2);
  // TCM_SETCURSEL is the program's own choice: no change event.
  EXPECT_EQ(picked, -1);
  NMHDR change{tabs.hwnd(), static_cast<UINT_PTR>(12), static_cast<UINT>(TCN_SELCHANGE)};
  SendMessageA(host_.hwnd(), WM_NOTIFY, 12, reinterpret_cast<LPARAM>(&change));
  EXPECT_EQ(picked, 2);
  RECT page = tabs.PageArea();
  EXPECT_LT(page.top, page.bottom);
}

}  // namespace
}  // namespace sg::ui
