#pragma once
// Push buttons, check boxes, radio buttons and group boxes.

#include <functional>
#include <string>

#include "ui/win32/control.h"

namespace sg::ui {

struct ButtonArgs {
  Bounds bounds;
  int id = 0;
  std::string text;
  bool is_default = false;
  std::function<void()> on_click;
};

class Button : public Control {
 public:
  void Create(Window& parent, const ButtonArgs& args);
  void Click() { SendMessageA(hwnd_, BM_CLICK, 0, 0); }
};

struct CheckBoxArgs {
  Bounds bounds;
  int id = 0;
  std::string text;
  bool checked = false;
  std::function<void()> on_click;
};

class CheckBox : public Control {
 public:
  void Create(Window& parent, const CheckBoxArgs& args);
  bool Checked() const;
  void SetChecked(bool on);
};

struct RadioButtonArgs {
  Bounds bounds;
  int id = 0;
  std::string text;
  bool first_of_group = false;
  bool checked = false;
  std::function<void()> on_click;
};

class RadioButton : public Control {
 public:
  void Create(Window& parent, const RadioButtonArgs& args);
  bool Checked() const;
  void SetChecked(bool on);
};

struct GroupBoxArgs {
  Bounds bounds;
  std::string text;
};

class GroupBox : public Control {
 public:
  void Create(Window& parent, const GroupBoxArgs& args);
};

}  // namespace sg::ui
