#pragma once
// Track bars (sliders).

#include <functional>

#include "ui/win32/control.h"

namespace sg::ui {

struct TrackBarArgs {
  Bounds bounds;
  int id = 0;
  int min = 0;
  int max = 10;
  int position = 0;
  bool vertical = false;
  // Runs whenever the position changes, by the user or by SetPosition.
  std::function<void()> on_change;
};

class TrackBar : public Control {
 public:
  void Create(Window& parent, const TrackBarArgs& args);
  int Position() const { return static_cast<int>(SendMessageA(hwnd_, TBM_GETPOS, 0, 0)); }
  // Moves the thumb; the change handler runs when the position differs.
  void SetPosition(int position);

 private:
  std::function<void()> on_change_;
};

}  // namespace sg::ui
