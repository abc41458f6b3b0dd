#include "ui/win32/static_text.h"

namespace sg::ui {

void Label::Create(Window& parent, const LabelArgs& args) {
  CreateChild(parent, "STATIC", args.text, args.align | (args.notify ? SS_NOTIFY : 0), 0, args.bounds, args.id);
}

void Picture::Create(Window& parent, const PictureArgs& args) {
  CreateChild(parent, "STATIC", "", SS_BITMAP | SS_CENTERIMAGE, 0, args.bounds, args.id);
  SendMessageA(hwnd_, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(args.bitmap));
  // SS_BITMAP sizes the control to the picture; keep the asked bounds.
  Move(args.bounds);
}

}  // namespace sg::ui
