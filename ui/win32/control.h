#pragma once
// A child control: a view of an HWND that its parent window destroys.
// Every control kind has its own creation-arguments struct with the
// position, the control id and the texts it starts with.

#include <windows.h>
#include <commctrl.h>

#include <string>

namespace sg::ui {

class Window;

struct Bounds {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

class Control {
 public:
  // Not copied: handlers registered with the parent refer to this object.
  Control() = default;
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  HWND hwnd() const { return hwnd_; }
  int id() const { return GetDlgCtrlID(hwnd_); }

  std::string Text() const;
  void SetText(const std::string& text);
  void Enable(bool on) { EnableWindow(hwnd_, on); }
  bool Enabled() const { return IsWindowEnabled(hwnd_) != FALSE; }
  void Show(bool on) { ShowWindow(hwnd_, on ? SW_SHOW : SW_HIDE); }
  void Move(const Bounds& bounds);
  void SetFont(HFONT font);

 protected:
  // Creates the child window of a class; throws std::runtime_error when
  // Windows refuses. The dialog font is set on it.
  void CreateChild(Window& parent, const char* window_class, const std::string& text, DWORD style,
                   DWORD ex_style, const Bounds& bounds, int id);

  HWND hwnd_ = nullptr;
};

// The font dialogs use ("MS Shell Dlg" metrics from the system's message
// font), made once for the process.
HFONT DialogFont();

}  // namespace sg::ui
