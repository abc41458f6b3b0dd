#pragma once
// Clock, locale formats, windows, shell and sound over the Win32 API.

#include "platform/desktop.h"

namespace sg::platform {

class Win32Desktop final : public Desktop {
 public:
  DateTime Now() override;
  DateTime ToLocal(FileTime utc) override;
  FileTime ToUtc(const DateTime& local) override;
  // "" for a date or time that Windows cannot represent.
  std::string FormatShortDate(const DateTime& time) override;
  std::string FormatLongTime(const DateTime& time) override;
  std::string ProgramPath() override;
  bool WindowExists(const std::string& window_class) override;
  bool SendToWindow(const std::string& window_class, uint32_t message, uintptr_t wparam,
                    intptr_t lparam) override;
  bool ShellOpen(const std::string& file, const std::string& parameters,
                 const std::string& folder) override;
  // An empty name plays nothing (PlaySound would read it as "stop").
  void PlaySoundAsync(const std::string& file) override;
};

}  // namespace sg::platform
