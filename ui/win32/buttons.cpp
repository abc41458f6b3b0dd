#include "ui/win32/buttons.h"

#include "ui/win32/window.h"

namespace sg::ui {

void Button::Create(Window& parent, const ButtonArgs& args) {
  CreateChild(parent, "BUTTON", args.text, WS_TABSTOP | (args.is_default ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON),
              0, args.bounds, args.id);
  if (args.on_click) parent.OnCommand(args.id, args.on_click);
}

void CheckBox::Create(Window& parent, const CheckBoxArgs& args) {
  CreateChild(parent, "BUTTON", args.text, WS_TABSTOP | BS_AUTOCHECKBOX, 0, args.bounds, args.id);
  SetChecked(args.checked);
  if (args.on_click) parent.OnCommand(args.id, args.on_click);
}

bool CheckBox::Checked() const { return SendMessageA(hwnd_, BM_GETCHECK, 0, 0) == BST_CHECKED; }

void CheckBox::SetChecked(bool on) { SendMessageA(hwnd_, BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0); }

void RadioButton::Create(Window& parent, const RadioButtonArgs& args) {
  CreateChild(parent, "BUTTON", args.text, BS_AUTORADIOBUTTON | (args.first_of_group ? WS_GROUP | WS_TABSTOP : 0),
              0, args.bounds, args.id);
  SetChecked(args.checked);
  if (args.on_click) parent.OnCommand(args.id, args.on_click);
}

bool RadioButton::Checked() const { return SendMessageA(hwnd_, BM_GETCHECK, 0, 0) == BST_CHECKED; }

void RadioButton::SetChecked(bool on) {
  SendMessageA(hwnd_, BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
}

void GroupBox::Create(Window& parent, const GroupBoxArgs& args) {
  CreateChild(parent, "BUTTON", args.text, BS_GROUPBOX, 0, args.bounds, -1);
}

}  // namespace sg::ui
