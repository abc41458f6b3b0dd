#include "ui/win32/status_bar.h"

#include <commctrl.h>

#include "ui/win32/window.h"

namespace sg::ui {

void StatusBar::Create(Window& parent, const StatusBarArgs& args) {
  CreateChild(parent, STATUSCLASSNAMEA, "", args.size_grip ? SBARS_SIZEGRIP : 0, 0, Bounds{}, args.id);
  // SB_SETPARTS takes right edges, not widths.
  std::vector<int> edges;
  int right = 0;
  for (int width : args.panel_widths) {
    right = width < 0 ? -1 : right + width;
    edges.push_back(right);
  }
  SendMessageA(hwnd_, SB_SETPARTS, edges.size(), reinterpret_cast<LPARAM>(edges.data()));
}

void StatusBar::SetPanelText(int panel, const std::string& text) {
  SendMessageA(hwnd_, SB_SETTEXTA, panel, reinterpret_cast<LPARAM>(text.c_str()));
}

std::string StatusBar::PanelText(int panel) const {
  auto length = LOWORD(SendMessageA(hwnd_, SB_GETTEXTLENGTHA, panel, 0));
  std::string text(length + 1u, '\0');
  SendMessageA(hwnd_, SB_GETTEXTA, panel, reinterpret_cast<LPARAM>(text.data()));
  text.resize(length);
  return text;
}

void StatusBar::SetOwnerDrawn(Window& parent, int panel, std::function<void(HDC, const RECT&)> paint) {
  SendMessageA(hwnd_, SB_SETTEXTA, panel | SBT_OWNERDRAW, 0);
  parent.OnDrawItem(hwnd_, [paint](DRAWITEMSTRUCT* item) { paint(item->hDC, item->rcItem); });
}

int StatusBar::Height() const {
  RECT rect{};
  GetWindowRect(hwnd_, &rect);
  return rect.bottom - rect.top;
}

}  // namespace sg::ui
