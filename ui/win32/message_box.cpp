#include "ui/win32/message_box.h"

namespace sg::ui {

void ShowMessage(HWND owner, const std::string& title, const std::string& text) {
  MessageBoxA(owner, text.c_str(), title.c_str(), MB_OK);
}

void ShowError(HWND owner, const std::string& title, const std::string& text) {
  MessageBoxA(owner, text.c_str(), title.c_str(), MB_OK | MB_ICONERROR);
}

bool AskYesNo(HWND owner, const std::string& title, const std::string& text) {
  return MessageBoxA(owner, text.c_str(), title.c_str(), MB_YESNO | MB_ICONQUESTION) == IDYES;
}

}  // namespace sg::ui
