#pragma once
// Conversions between the Win32 time structures and the platform's own.

#include "platform/win32/win32_api.h"

#include "platform/file_time.h"

namespace sg::platform::win32 {

inline FileTime FromFILETIME(const FILETIME& ft) {
  return FileTime{(static_cast<uint64_t>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime};
}

inline FILETIME ToFILETIME(FileTime time) {
  FILETIME ft;
  ft.dwLowDateTime = static_cast<DWORD>(time.ticks & 0xFFFFFFFFu);
  ft.dwHighDateTime = static_cast<DWORD>(time.ticks >> 32);
  return ft;
}

inline DateTime FromSYSTEMTIME(const SYSTEMTIME& st) {
  return DateTime{st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond, st.wMilliseconds};
}

// The weekday is left 0; the callers that need it (date formatting) fill it in.
inline SYSTEMTIME ToSYSTEMTIME(const DateTime& t) {
  SYSTEMTIME st{};
  st.wYear = static_cast<WORD>(t.year);
  st.wMonth = static_cast<WORD>(t.month);
  st.wDay = static_cast<WORD>(t.day);
  st.wHour = static_cast<WORD>(t.hour);
  st.wMinute = static_cast<WORD>(t.minute);
  st.wSecond = static_cast<WORD>(t.second);
  st.wMilliseconds = static_cast<WORD>(t.millisecond);
  return st;
}

}  // namespace sg::platform::win32
