#include "monitor/win32/artwork.h"

#include "monitor/win32/resource_ids.h"

namespace sg::monitor::win32 {

namespace {

// Draws into a fresh bitmap of the given size through `paint`. The bitmap
// has no alpha channel: a 32-bit one, left with alpha 0 by GDI, would be
// drawn fully transparent by the version-6 picture control.
template <typename Paint>
ui::Bitmap Draw(int width, int height, Paint paint) {
  HDC screen = GetDC(nullptr);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HDC dc = CreateCompatibleDC(screen);
  HGDIOBJ old = SelectObject(dc, bitmap);
  paint(dc);
  SelectObject(dc, old);
  DeleteDC(dc);
  ReleaseDC(nullptr, screen);
  return ui::Bitmap(bitmap);
}

void DrawText(HDC dc, const char* text, const RECT& where, HFONT font, COLORREF colour, UINT format) {
  HGDIOBJ old = SelectObject(dc, font);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, colour);
  RECT box = where;
  ::DrawTextA(dc, text, -1, &box, format | DT_SINGLELINE | DT_NOPREFIX);
  SelectObject(dc, old);
}

}  // namespace

ui::Bitmap MakeBanner() {
  return Draw(80, 15, [](HDC dc) {
    ui::FillVerticalGradient(dc, RECT{0, 0, 80, 15}, RGB(20, 60, 120), RGB(5, 25, 60));
    HICON icon = ui::LoadIconResource(IDI_VIGILET, 16);
    DrawIconEx(dc, 1, 0, icon, 14, 14, 0, nullptr, DI_NORMAL);
    DestroyIcon(icon);
    ui::Font font = ui::MakeFont("Tahoma", 7, true);
    DrawText(dc, "Vigilet", RECT{18, 0, 80, 15}, font.get(), RGB(255, 255, 255), DT_LEFT | DT_VCENTER);
  });
}

ui::Bitmap MakeLogo() {
  return Draw(240, 72, [](HDC dc) {
    ui::FillVerticalGradient(dc, RECT{0, 0, 240, 72}, RGB(30, 80, 160), RGB(8, 30, 75));
    HICON icon = ui::LoadIconResource(IDI_VIGILET, 48);
    DrawIconEx(dc, 14, 12, icon, 48, 48, 0, nullptr, DI_NORMAL);
    DestroyIcon(icon);
    ui::Font big = ui::MakeFont("Tahoma", 20, true);
    ui::Font small = ui::MakeFont("Tahoma", 8);
    DrawText(dc, "Vigilet", RECT{74, 8, 236, 46}, big.get(), RGB(255, 255, 255), DT_LEFT | DT_VCENTER);
    DrawText(dc, "spyware monitor", RECT{76, 44, 236, 62}, small.get(), RGB(190, 215, 255), DT_LEFT | DT_TOP);
  });
}

ui::Bitmap MakeStatusMark(bool active) {
  return Draw(13, 13, [active](HDC dc) {
    RECT all{0, 0, 13, 13};
    FillRect(dc, &all, GetSysColorBrush(COLOR_MENU));
    ui::Brush fill(CreateSolidBrush(active ? RGB(30, 170, 60) : RGB(150, 150, 150)));
    HGDIOBJ old_brush = SelectObject(dc, fill.get());
    HGDIOBJ old_pen = SelectObject(dc, GetStockObject(BLACK_PEN));
    Ellipse(dc, 2, 2, 11, 11);
    SelectObject(dc, old_pen);
    SelectObject(dc, old_brush);
  });
}

ui::Bitmap MakeScrollMark(bool on) {
  return Draw(13, 13, [on](HDC dc) {
    RECT all{0, 0, 13, 13};
    FillRect(dc, &all, GetSysColorBrush(COLOR_MENU));
    ui::Brush fill(CreateSolidBrush(on ? RGB(30, 80, 160) : RGB(150, 150, 150)));
    HGDIOBJ old_brush = SelectObject(dc, fill.get());
    HGDIOBJ old_pen = SelectObject(dc, GetStockObject(NULL_PEN));
    POINT arrow[] = {{6, 12}, {1, 6}, {4, 6}, {4, 1}, {9, 1}, {9, 6}, {12, 6}};
    Polygon(dc, arrow, 7);
    SelectObject(dc, old_pen);
    SelectObject(dc, old_brush);
  });
}

}  // namespace sg::monitor::win32
