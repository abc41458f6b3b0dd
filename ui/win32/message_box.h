#pragma once
// Standard message boxes.

#include <windows.h>

#include <string>

namespace sg::ui {

// An information box with OK.
void ShowMessage(HWND owner, const std::string& title, const std::string& text);
// An error box with OK.
void ShowError(HWND owner, const std::string& title, const std::string& text);
// A confirmation with Yes and No; true for Yes.
bool AskYesNo(HWND owner, const std::string& title, const std::string& text);

}  // namespace sg::ui
