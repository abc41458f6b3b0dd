#include "platform/win32/win32_api.h"

#include <gtest/gtest.h>

#include "platform/win32/win32_desktop.h"
#include "platform/win32/win32_time.h"
#include "test_support.h"

namespace sg::platform {
namespace {

using test::EqualNoCase;

FileTime LocalNow() {
  SYSTEMTIME st;
  ::GetLocalTime(&st);
  return ToFileTime(win32::FromSYSTEMTIME(st));
}

TEST(Win32DesktopTest, NowIsTheLocalClock) {
  Win32Desktop desktop;
  const FileTime before = LocalNow();
  const FileTime now = ToFileTime(desktop.Now());
  const FileTime after = LocalNow();
  EXPECT_LE(before.ticks, now.ticks);
  EXPECT_LE(now.ticks, after.ticks);
}

TEST(Win32DesktopTest, ToLocalAppliesTheTimeZoneOfThatDate) {
  Win32Desktop desktop;
  const DateTime winter{2024, 1, 15, 12, 0, 0, 0}, summer{2024, 7, 15, 12, 0, 0, 0};
  for (const DateTime& utc : {winter, summer}) {
    SYSTEMTIME utc_st = win32::ToSYSTEMTIME(utc);
    SYSTEMTIME local_st;
    ASSERT_TRUE(::SystemTimeToTzSpecificLocalTime(nullptr, &utc_st, &local_st));
    EXPECT_EQ(desktop.ToLocal(ToFileTime(utc)), win32::FromSYSTEMTIME(local_st))
        << "month " << utc.month;
  }
}

TEST(Win32DesktopTest, ToUtcUndoesToLocal) {
  Win32Desktop desktop;
  for (const DateTime& utc : {DateTime{2024, 1, 15, 12, 0, 0, 0}, DateTime{2024, 7, 15, 12, 0, 0, 0}})
    EXPECT_EQ(ToDateTime(desktop.ToUtc(desktop.ToLocal(ToFileTime(utc)))), utc)
        << "month " << utc.month;
}

// Sets the user's short date and long time pictures for the life of the
// object. The prefix is shared by parallel tests, so the change is kept short.
class UserFormats {
 public:
  UserFormats(const char* short_date, const char* long_time) {
    ::GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SSHORTDATE, old_date_, sizeof old_date_);
    ::GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_STIMEFORMAT, old_time_, sizeof old_time_);
    ::SetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SSHORTDATE, short_date);
    ::SetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_STIMEFORMAT, long_time);
  }
  ~UserFormats() {
    ::SetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SSHORTDATE, old_date_);
    ::SetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_STIMEFORMAT, old_time_);
  }

 private:
  char old_date_[80] = {};
  char old_time_[80] = {};
};

TEST(Win32DesktopTest, FormatsFollowTheUsersPictures) {
  struct Case {
    const char* short_date;
    const char* long_time;
    std::string date, time;
  };
  const Case cases[] = {
      {"dd.MM.yyyy", "HH:mm:ss", "07.03.2024", "13:05:09"},
      {"M/d/yyyy", "h:mm:ss tt", "3/7/2024", "1:05:09 PM"},
      {"ddd d MMM yy", "hh'h'mm", "Thu 7 Mar 24", "01h05"},
  };
  Win32Desktop desktop;
  const DateTime when{2024, 3, 7, 13, 5, 9, 0};
  for (const auto& c : cases) {
    std::string date, time;
    {
      const UserFormats formats(c.short_date, c.long_time);
      date = desktop.FormatShortDate(when);
      time = desktop.FormatLongTime(when);
    }
    EXPECT_EQ(date, c.date) << c.short_date;
    EXPECT_EQ(time, c.time) << c.long_time;
  }
}

TEST(Win32DesktopTest, ImpossibleDatesFormatAsEmpty) {
  Win32Desktop desktop;
  const DateTime bad_month{2024, 13, 1, 0, 0, 0, 0};
  const DateTime bad_hour{2024, 3, 7, 25, 0, 0, 0};
  EXPECT_EQ(desktop.FormatShortDate(bad_month), "");
  EXPECT_EQ(desktop.FormatLongTime(bad_hour), "");
}

TEST(Win32DesktopTest, ProgramPathNamesTheRunningProgram) {
  Win32Desktop desktop;
  const std::string path = desktop.ProgramPath();
  const std::string name = "\\win32_platform_tests.exe";
  ASSERT_GT(path.size(), name.size());
  EXPECT_TRUE(EqualNoCase(path.substr(path.size() - name.size()), name)) << path;
  EXPECT_NE(::GetFileAttributesA(path.c_str()), INVALID_FILE_ATTRIBUTES);
}

struct Received {
  UINT message = 0;
  WPARAM wparam = 0;
  LPARAM lparam = 0;
};
Received g_received;

LRESULT CALLBACK RecordingWindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message >= WM_APP) {
    g_received = Received{message, wparam, lparam};
    return 0;
  }
  return ::DefWindowProcA(window, message, wparam, lparam);
}

TEST(Win32DesktopTest, MessagesReachTheWindowOfAClass) {
  const std::string window_class = "SgTestWindow" + std::to_string(::GetCurrentProcessId());
  WNDCLASSA wc{};
  wc.lpfnWndProc = RecordingWindowProc;
  wc.hInstance = ::GetModuleHandleA(nullptr);
  wc.lpszClassName = window_class.c_str();
  ASSERT_NE(::RegisterClassA(&wc), 0);
  HWND window = ::CreateWindowA(window_class.c_str(), "", WS_OVERLAPPEDWINDOW, 0, 0, 50, 50,
                                nullptr, nullptr, wc.hInstance, nullptr);
  if (window == nullptr) {
    GTEST_SKIP() << "Wine has no display driver here (no DISPLAY and no null driver "
                    "configured), so no top-level window can be made";
  }

  Win32Desktop desktop;
  EXPECT_TRUE(desktop.WindowExists(window_class));
  EXPECT_TRUE(desktop.SendToWindow(window_class, WM_APP + 12, 1792, -5));
  EXPECT_EQ(g_received.message, static_cast<UINT>(WM_APP + 12));
  EXPECT_EQ(g_received.wparam, 1792u);
  EXPECT_EQ(g_received.lparam, -5);

  ::DestroyWindow(window);
  EXPECT_FALSE(desktop.WindowExists(window_class));
  EXPECT_FALSE(desktop.SendToWindow(window_class, WM_APP + 12, 0, 0));
}

TEST(Win32DesktopTest, ShellOpenReportsWhetherTheShellStartedTheFile) {
  Win32Desktop desktop;
  test::ScratchFolder dir;
  const std::string folder = test::ProgramFolder();
  EXPECT_TRUE(desktop.ShellOpen(folder + "idle.exe", "0", folder));
  EXPECT_FALSE(desktop.ShellOpen(dir.Path("missing.exe"), "", ""));
}

}  // namespace
}  // namespace sg::platform
