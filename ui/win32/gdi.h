#pragma once
// Owners of GDI objects, and the drawing helpers the windows share.

#include <windows.h>

#include <string>

namespace sg::ui {

// Any GDI object (font, brush, bitmap, pen), deleted with its owner.
template <typename Handle>
class GdiObject {
 public:
  GdiObject() = default;
  explicit GdiObject(Handle handle) : handle_(handle) {}
  GdiObject(const GdiObject&) = delete;
  GdiObject& operator=(const GdiObject&) = delete;
  GdiObject(GdiObject&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }
  GdiObject& operator=(GdiObject&& other) noexcept {
    if (this != &other) {
      Reset();
      handle_ = other.handle_;
      other.handle_ = nullptr;
    }
    return *this;
  }
  ~GdiObject() { Reset(); }

  Handle get() const { return handle_; }
  void Reset() {
    if (handle_) DeleteObject(handle_);
    handle_ = nullptr;
  }

 private:
  Handle handle_ = nullptr;
};

using Font = GdiObject<HFONT>;
using Brush = GdiObject<HBRUSH>;
using Bitmap = GdiObject<HBITMAP>;

// A font by face name and point size.
Font MakeFont(const std::string& face, int points, bool bold = false);

// A bitmap of the given size filled with a vertical gradient, top colour
// to bottom colour.
Bitmap MakeVerticalGradient(int width, int height, COLORREF top, COLORREF bottom);

// Fills a rectangle of a DC with a vertical gradient.
void FillVerticalGradient(HDC dc, const RECT& rect, COLORREF top, COLORREF bottom);

// Bitmaps and icons of the program's resources, by numeric id.
HBITMAP LoadBitmapResource(int id);
HICON LoadIconResource(int id, int size);

}  // namespace sg::ui
