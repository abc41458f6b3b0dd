#include "ui/win32/track_bar.h"

#include <commctrl.h>

#include "ui/win32/window.h"

namespace sg::ui {

void TrackBar::Create(Window& parent, const TrackBarArgs& args) {
  CreateChild(parent, TRACKBAR_CLASSA, "", WS_TABSTOP | TBS_AUTOTICKS | (args.vertical ? TBS_VERT : TBS_HORZ), 0,
              args.bounds, args.id);
  SendMessageA(hwnd_, TBM_SETRANGE, TRUE, MAKELPARAM(args.min, args.max));
  SendMessageA(hwnd_, TBM_SETPOS, TRUE, args.position);
  on_change_ = args.on_change;
  // Each notification is a move of the thumb; several carry the same
  // position (end of a drag), so only real changes reach the handler.
  parent.OnScroll(hwnd_, [this, last = args.position]() mutable {
    int now = Position();
    if (now == last) return;
    last = now;
    if (on_change_) on_change_();
  });
}

void TrackBar::SetPosition(int position) {
  int before = Position();
  SendMessageA(hwnd_, TBM_SETPOS, TRUE, position);
  if (Position() != before) SendMessageA(GetParent(hwnd_), (GetWindowLongA(hwnd_, GWL_STYLE) & TBS_VERT) ? WM_VSCROLL : WM_HSCROLL,
                                         MAKEWPARAM(TB_THUMBPOSITION, position), reinterpret_cast<LPARAM>(hwnd_));
}

}  // namespace sg::ui
