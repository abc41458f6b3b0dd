#pragma once
// Tool tips: one tooltip window per top-level window, with a tip for each
// control (or for a whole control whose text changes, such as a status bar).

#include <windows.h>

#include <string>

namespace sg::ui {

class Tooltip {
 public:
  Tooltip() = default;
  Tooltip(const Tooltip&) = delete;
  Tooltip& operator=(const Tooltip&) = delete;
  ~Tooltip();

  void Create(HWND owner);
  // Adds or replaces the tip of a control; multi-line texts use CR LF.
  void SetTip(HWND control, const std::string& text);
  // How long a tip stays up, in milliseconds.
  void SetShowTime(int milliseconds);
  HWND hwnd() const { return hwnd_; }

 private:
  HWND hwnd_ = nullptr;
  HWND owner_ = nullptr;
};

}  // namespace sg::ui
