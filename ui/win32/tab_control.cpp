#include "ui/win32/tab_control.h"

#include <commctrl.h>

#include "ui/win32/window.h"

namespace sg::ui {

void TabControl::Create(Window& parent, const TabControlArgs& args) {
  CreateChild(parent, WC_TABCONTROLA, "", WS_TABSTOP | WS_CLIPSIBLINGS, 0, args.bounds, args.id);
  for (size_t i = 0; i < args.tabs.size(); ++i) {
    TCITEMA item{};
    item.mask = TCIF_TEXT;
    item.pszText = const_cast<char*>(args.tabs[i].c_str());
    SendMessageA(hwnd_, TCM_INSERTITEMA, i, reinterpret_cast<LPARAM>(&item));
  }
  auto on_change = args.on_change;
  parent.OnNotify(hwnd_, [this, on_change](NMHDR* header) -> LRESULT {
    if (header->code == TCN_SELCHANGE && on_change) on_change(Selected());
    return 0;
  });
}

void TabControl::Select(int tab) { SendMessageA(hwnd_, TCM_SETCURSEL, tab, 0); }

RECT TabControl::PageArea() const {
  RECT rect{};
  GetWindowRect(hwnd_, &rect);
  SendMessageA(hwnd_, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&rect));
  MapWindowPoints(nullptr, GetParent(hwnd_), reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

}  // namespace sg::ui
