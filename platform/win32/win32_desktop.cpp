#include "platform/win32/win32_desktop.h"

#include "platform/win32/win32_api.h"
#include <mmsystem.h>
#include <shellapi.h>

#include <optional>

#include "platform/win32/win32_time.h"

namespace sg::platform {
namespace {

// A SYSTEMTIME with its weekday filled in, for formats that name the day;
// nullopt for a date outside what Windows can represent.
std::optional<SYSTEMTIME> CheckedSystemTime(const DateTime& time) {
  SYSTEMTIME st = win32::ToSYSTEMTIME(time);
  FILETIME ft;
  if (!::SystemTimeToFileTime(&st, &ft) || !::FileTimeToSystemTime(&ft, &st)) return std::nullopt;
  return st;
}

// Calls a locale formatter once for the length and once for the text.
template <typename FormatFn>
std::string FormatWith(FormatFn format) {
  const int length = format(nullptr, 0);
  if (length <= 0) return "";
  std::string text(static_cast<size_t>(length), '\0');
  const int written = format(text.data(), length);
  if (written <= 0) return "";
  text.resize(static_cast<size_t>(written - 1));
  return text;
}

}  // namespace

DateTime Win32Desktop::Now() {
  SYSTEMTIME st;
  ::GetLocalTime(&st);
  return win32::FromSYSTEMTIME(st);
}

DateTime Win32Desktop::ToLocal(FileTime utc) {
  const FILETIME utc_ft = win32::ToFILETIME(utc);
  FILETIME local_ft;
  SYSTEMTIME st;
  if (!::FileTimeToLocalFileTime(&utc_ft, &local_ft) || !::FileTimeToSystemTime(&local_ft, &st)) {
    // Only times beyond the calendar Windows supports fail; they are shown
    // unconverted rather than as a made-up date.
    return ToDateTime(utc);
  }
  return win32::FromSYSTEMTIME(st);
}

FileTime Win32Desktop::ToUtc(const DateTime& local) {
  const SYSTEMTIME st = win32::ToSYSTEMTIME(local);
  FILETIME local_ft, utc_ft;
  if (!::SystemTimeToFileTime(&st, &local_ft) || !::LocalFileTimeToFileTime(&local_ft, &utc_ft))
    return ToFileTime(local);  // a date Windows cannot convert stays as given
  return win32::FromFILETIME(utc_ft);
}

std::string Win32Desktop::FormatShortDate(const DateTime& time) {
  const auto st = CheckedSystemTime(time);
  if (!st) return "";
  return FormatWith([&](char* buffer, int size) {
    return ::GetDateFormatA(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &*st, nullptr, buffer, size);
  });
}

std::string Win32Desktop::FormatLongTime(const DateTime& time) {
  const auto st = CheckedSystemTime(time);
  if (!st) return "";
  return FormatWith([&](char* buffer, int size) {
    return ::GetTimeFormatA(LOCALE_USER_DEFAULT, 0, &*st, nullptr, buffer, size);
  });
}

std::string Win32Desktop::ProgramPath() {
  std::string path(MAX_PATH, '\0');
  for (int attempt = 0; attempt < 4; ++attempt) {
    const DWORD length =
        ::GetModuleFileNameA(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return "";
    if (length < path.size()) {
      path.resize(length);
      return path;
    }
    path.resize(path.size() * 2);
  }
  return "";
}

bool Win32Desktop::WindowExists(const std::string& window_class) {
  return ::FindWindowA(window_class.c_str(), nullptr) != nullptr;
}

bool Win32Desktop::SendToWindow(const std::string& window_class, uint32_t message,
                                uintptr_t wparam, intptr_t lparam) {
  const HWND window = ::FindWindowA(window_class.c_str(), nullptr);
  if (window == nullptr) return false;
  ::SendMessageA(window, message, wparam, lparam);
  return true;
}

bool Win32Desktop::ShellOpen(const std::string& file, const std::string& parameters,
                             const std::string& folder) {
  const HINSTANCE result =
      ::ShellExecuteA(nullptr, "open", file.c_str(),
                      parameters.empty() ? nullptr : parameters.c_str(),
                      folder.empty() ? nullptr : folder.c_str(), SW_SHOWNORMAL);
  return reinterpret_cast<INT_PTR>(result) > 32;
}

void Win32Desktop::PlaySoundAsync(const std::string& file) {
  if (file.empty()) return;
  ::PlaySoundA(file.c_str(), nullptr, SND_FILENAME | SND_ASYNC | SND_NODEFAULT);
}

}  // namespace sg::platform
