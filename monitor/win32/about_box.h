#pragma once
// The about box (class Tform2, caption "Info..."): logo, version, the
// reference file's version stamp, the maker and a link to the web site.
// Shown without blocking, centred over the main window and on top.

#include <string>

#include "ui/win32/buttons.h"
#include "ui/win32/gdi.h"
#include "ui/win32/static_text.h"
#include "ui/win32/window.h"

namespace sg::monitor::win32 {

class AboutBox : public ui::Window {
 public:
  void Create();
  void Open(HWND over, const std::string& version_stamp);

 protected:
  LRESULT OnMessage(UINT message, WPARAM wparam, LPARAM lparam) override;
  void OnCreate() override;

 private:
  ui::Bitmap logo_;
  ui::Font title_font_;
  ui::Font link_font_;
  ui::Picture picture_;
  ui::Label title_, reference_, maker_, link_;
  ui::Button close_;
};

}  // namespace sg::monitor::win32
