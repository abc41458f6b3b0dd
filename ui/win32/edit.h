#pragma once
// Edit controls: single-line fields and the multi-line text views used
// for logs (screen readers and WM_GETTEXT read them as plain text).

#include <string>
#include <vector>

#include "ui/win32/control.h"

namespace sg::ui {

struct EditArgs {
  Bounds bounds;
  int id = 0;
  std::string text;
  bool multi_line = false;
  bool read_only = false;
  bool vertical_scroll = false;
  bool horizontal_scroll = false;
  bool border = true;
};

class Edit : public Control {
 public:
  void Create(Window& parent, const EditArgs& args);

  // Multi-line views: one more line at the end ("" gives an empty line).
  // Lines are kept CR LF separated, with no break after the last one.
  void AppendLine(const std::string& line);
  void Clear();
  std::vector<std::string> Lines() const;
  int LineCount() const { return static_cast<int>(SendMessageA(hwnd_, EM_GETLINECOUNT, 0, 0)); }
  // Puts the caret on the last line and scrolls it into view.
  void ScrollToEnd();

 private:
  bool empty_ = true;
};

}  // namespace sg::ui
