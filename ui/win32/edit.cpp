#include "ui/win32/edit.h"

#include "ui/win32/window.h"

namespace sg::ui {

void Edit::Create(Window& parent, const EditArgs& args) {
  DWORD style = WS_TABSTOP | ES_AUTOHSCROLL;
  if (args.multi_line) style |= ES_MULTILINE | ES_AUTOVSCROLL | ES_NOHIDESEL;
  if (args.read_only) style |= ES_READONLY;
  if (args.vertical_scroll) style |= WS_VSCROLL;
  if (args.horizontal_scroll) style |= WS_HSCROLL;
  if (args.multi_line && !args.horizontal_scroll) style &= ~static_cast<DWORD>(ES_AUTOHSCROLL);
  CreateChild(parent, "EDIT", args.text, style, args.border ? WS_EX_CLIENTEDGE : 0, args.bounds, args.id);
  // The default limit (32 KB) would stop a log that runs for days.
  SendMessageA(hwnd_, EM_SETLIMITTEXT, 0, 0);
  empty_ = args.text.empty();
}

void Edit::AppendLine(const std::string& line) {
  // No break before the first line; an empty first line is still a line,
  // which the break written with the next one makes visible.
  std::string piece = empty_ ? line : "\r\n" + line;
  empty_ = false;
  int end = GetWindowTextLengthA(hwnd_);
  int first_visible = static_cast<int>(SendMessageA(hwnd_, EM_GETFIRSTVISIBLELINE, 0, 0));
  DWORD start = 0, stop = 0;
  SendMessageA(hwnd_, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&stop));
  SendMessageA(hwnd_, EM_SETSEL, end, end);
  SendMessageA(hwnd_, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(piece.c_str()));
  // Appending moved the caret and maybe the view; give both back, so only
  // ScrollToEnd moves what the user looks at.
  SendMessageA(hwnd_, EM_SETSEL, start, stop);
  int now_visible = static_cast<int>(SendMessageA(hwnd_, EM_GETFIRSTVISIBLELINE, 0, 0));
  SendMessageA(hwnd_, EM_LINESCROLL, 0, first_visible - now_visible);
}

void Edit::Clear() {
  SetWindowTextA(hwnd_, "");
  empty_ = true;
}

std::vector<std::string> Edit::Lines() const {
  std::vector<std::string> lines;
  std::string text = Text();
  size_t begin = 0;
  while (true) {
    size_t end = text.find("\r\n", begin);
    lines.push_back(text.substr(begin, end == std::string::npos ? std::string::npos : end - begin));
    if (end == std::string::npos) break;
    begin = end + 2;
  }
  if (empty_) lines.clear();
  return lines;
}

void Edit::ScrollToEnd() {
  int end = GetWindowTextLengthA(hwnd_);
  SendMessageA(hwnd_, EM_SETSEL, end, end);
  SendMessageA(hwnd_, EM_SCROLLCARET, 0, 0);
}

}  // namespace sg::ui
