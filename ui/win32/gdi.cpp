#include "ui/win32/gdi.h"

namespace sg::ui {

Font MakeFont(const std::string& face, int points, bool bold) {
  HDC screen = GetDC(nullptr);
  int height = -MulDiv(points, GetDeviceCaps(screen, LOGPIXELSY), 72);
  ReleaseDC(nullptr, screen);
  return Font(CreateFontA(height, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                          OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY,
                          (face == "Courier New" ? FIXED_PITCH : DEFAULT_PITCH) | FF_DONTCARE, face.c_str()));
}

void FillVerticalGradient(HDC dc, const RECT& rect, COLORREF top, COLORREF bottom) {
  TRIVERTEX corners[2] = {};
  corners[0].x = rect.left;
  corners[0].y = rect.top;
  corners[0].Red = static_cast<COLOR16>(GetRValue(top) << 8);
  corners[0].Green = static_cast<COLOR16>(GetGValue(top) << 8);
  corners[0].Blue = static_cast<COLOR16>(GetBValue(top) << 8);
  corners[1].x = rect.right;
  corners[1].y = rect.bottom;
  corners[1].Red = static_cast<COLOR16>(GetRValue(bottom) << 8);
  corners[1].Green = static_cast<COLOR16>(GetGValue(bottom) << 8);
  corners[1].Blue = static_cast<COLOR16>(GetBValue(bottom) << 8);
  GRADIENT_RECT span{0, 1};
  GradientFill(dc, corners, 2, &span, 1, GRADIENT_FILL_RECT_V);
}

Bitmap MakeVerticalGradient(int width, int height, COLORREF top, COLORREF bottom) {
  HDC screen = GetDC(nullptr);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
  HDC dc = CreateCompatibleDC(screen);
  HGDIOBJ old = SelectObject(dc, bitmap);
  FillVerticalGradient(dc, RECT{0, 0, width, height}, top, bottom);
  SelectObject(dc, old);
  DeleteDC(dc);
  ReleaseDC(nullptr, screen);
  return Bitmap(bitmap);
}

HBITMAP LoadBitmapResource(int id) {
  return static_cast<HBITMAP>(
      LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(id), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
}

HICON LoadIconResource(int id, int size) {
  return static_cast<HICON>(LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(id), IMAGE_ICON, size, size, 0));
}

}  // namespace sg::ui
