#include "monitor/win32/about_box.h"

#include <shellapi.h>

#include "monitor/core/monitor.h"
#include "monitor/win32/about_box_ids.h"
#include "monitor/win32/artwork.h"
#include "ui/win32/layout.h"

namespace sg::monitor::win32 {

namespace {

constexpr int kClientWidth = 280;
constexpr int kClientHeight = 236;
constexpr int kLogoTop = 10;
constexpr int kLogoHeight = 72;
constexpr int kStripTop = kLogoTop + kLogoHeight + 4;
constexpr int kStripHeight = 6;
constexpr char kWebSite[] = "https://www.quorlane.example/vigilet";
constexpr char kWebSiteCaption[] = "www.quorlane.example";

}  // namespace

void AboutBox::Create() {
  DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
  DWORD ex_style = WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_CONTROLPARENT;
  SIZE outer = ui::OuterSize(kClientWidth, kClientHeight, style, ex_style, false);
  ui::WindowArgs args;
  args.title = "Info...";
  args.style = style;
  args.ex_style = ex_style;
  args.width = outer.cx;
  args.height = outer.cy;
  ui::Window::Create(ui::WindowClassArgs{"Tform2"}, args);
}

void AboutBox::OnCreate() {
  logo_ = MakeLogo();
  title_font_ = ui::MakeFont("Tahoma", 10, true);
  LOGFONTA underlined{};
  GetObjectA(ui::DialogFont(), sizeof underlined, &underlined);
  underlined.lfUnderline = TRUE;
  link_font_ = ui::Font(CreateFontIndirectA(&underlined));

  picture_.Create(*this, ui::PictureArgs{{(kClientWidth - 240) / 2, kLogoTop, 240, kLogoHeight}, kAboutLogo,
                                         logo_.get()});
  int top = kStripTop + kStripHeight + 10;
  title_.Create(*this, ui::LabelArgs{{10, top, kClientWidth - 20, 20}, kAboutTitle,
                                     std::string("Vigilet ") + kVersionText, SS_CENTER});
  title_.SetFont(title_font_.get());
  reference_.Create(*this, ui::LabelArgs{{10, top + 24, kClientWidth - 20, 16}, kAboutReference, "", SS_CENTER});
  maker_.Create(*this, ui::LabelArgs{{10, top + 44, kClientWidth - 20, 16}, -1,
                                     "(c) Quorlane Software. All rights reserved.", SS_CENTER});
  link_.Create(*this, ui::LabelArgs{{10, top + 64, kClientWidth - 20, 16}, kAboutLink, kWebSiteCaption, SS_CENTER,
                                    true});
  link_.SetFont(link_font_.get());
  OnControlColor(link_.hwnd(), [](HDC dc) {
    SetTextColor(dc, RGB(0, 0, 204));
    SetBkMode(dc, TRANSPARENT);
    return GetSysColorBrush(COLOR_BTNFACE);
  });
  OnCommand(kAboutLink, [] { ShellExecuteA(nullptr, "open", kWebSite, nullptr, nullptr, SW_SHOWNORMAL); });
  close_.Create(*this, ui::ButtonArgs{{(kClientWidth - 84) / 2, kClientHeight - 36, 84, 26}, kAboutClose, "Close",
                                      true, [this] { ShowWindow(hwnd(), SW_HIDE); }});
}

void AboutBox::Open(HWND over, const std::string& version_stamp) {
  reference_.SetText(" Referencefile in use : " + version_stamp);
  RECT owner{};
  GetWindowRect(over, &owner);
  RECT outer{};
  GetWindowRect(hwnd(), &outer);
  POINT corner = ui::CentreOver(owner, outer.right - outer.left, outer.bottom - outer.top);
  SetWindowPos(hwnd(), HWND_TOPMOST, corner.x, corner.y, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
  SetForegroundWindow(hwnd());
  SetFocus(close_.hwnd());
}

LRESULT AboutBox::OnMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_CLOSE:
      ShowWindow(hwnd(), SW_HIDE);
      return 0;
    case WM_SETCURSOR:
      if (reinterpret_cast<HWND>(wparam) == link_.hwnd()) {
        SetCursor(LoadCursor(nullptr, IDC_HAND));
        return TRUE;
      }
      break;
    case WM_ERASEBKGND: {
      auto dc = reinterpret_cast<HDC>(wparam);
      RECT client = ClientRect();
      FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
      // The shaded strip under the logo.
      RECT strip{(kClientWidth - 240) / 2, kStripTop, (kClientWidth + 240) / 2, kStripTop + kStripHeight};
      ui::FillVerticalGradient(dc, strip, RGB(150, 150, 150), GetSysColor(COLOR_BTNFACE));
      return 1;
    }
  }
  return ui::Window::OnMessage(message, wparam, lparam);
}

}  // namespace sg::monitor::win32
