#include "ui/win32/control.h"

#include <stdexcept>

#include "ui/win32/window.h"

namespace sg::ui {

std::string Control::Text() const {
  std::string text(static_cast<size_t>(GetWindowTextLengthA(hwnd_)) + 1, '\0');
  text.resize(static_cast<size_t>(GetWindowTextA(hwnd_, text.data(), static_cast<int>(text.size()))));
  return text;
}

void Control::SetText(const std::string& text) { SetWindowTextA(hwnd_, text.c_str()); }

void Control::Move(const Bounds& bounds) {
  MoveWindow(hwnd_, bounds.x, bounds.y, bounds.width, bounds.height, TRUE);
}

void Control::SetFont(HFONT font) { SendMessageA(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE); }

void Control::CreateChild(Window& parent, const char* window_class, const std::string& text, DWORD style,
                          DWORD ex_style, const Bounds& bounds, int id) {
  hwnd_ = CreateWindowExA(ex_style, window_class, text.c_str(), style | WS_CHILD | WS_VISIBLE, bounds.x,
                          bounds.y, bounds.width, bounds.height, parent.hwnd(),
                          reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleA(nullptr), nullptr);
  if (!hwnd_) throw std::runtime_error(std::string("cannot create a control of class ") + window_class);
  SetFont(DialogFont());
}

HFONT DialogFont() {
  static HFONT font = [] {
    NONCLIENTMETRICSA metrics{};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    return CreateFontIndirectA(&metrics.lfMessageFont);
  }();
  return font;
}

}  // namespace sg::ui
