#include "monitor/core/monitor_program.h"

#include <cstdio>

#include "common/spyware.h"
#include "monitor/core/monitor.h"

namespace sg::monitor {

namespace {

constexpr const char* kDayNames[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                     "Thursday", "Friday", "Saturday"};
constexpr const char* kMonthNames[] = {"January", "February", "March",     "April",
                                       "May",     "June",     "July",      "August",
                                       "September", "October", "November", "December"};

// 0 = Sunday (Sakamoto's method).
int DayOfWeek(int year, int month, int day) {
  static const int offsets[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
  if (month < 3) year -= 1;
  return (year + year / 4 - year / 100 + year / 400 + offsets[month - 1] + day) % 7;
}

constexpr char kSupportAddress[] = "support@quorlane.example";

}  // namespace

bool AnotherMonitorRuns(platform::Desktop& desktop) { return desktop.WindowExists("tspwform"); }

bool StartsMinimised(const std::vector<std::string>& arguments) {
  return !arguments.empty() && LowerAscii(arguments.front()) == "/min";
}

std::string WindowCaption() { return std::string("Vigilet v") + kVersionText; }

std::string LogHeaderDate(const platform::DateTime& time) {
  const bool valid_month = time.month >= 1 && time.month <= 12;
  const std::string day_name = valid_month ? kDayNames[DayOfWeek(time.year, time.month, time.day)] : "";
  const std::string month_name = valid_month ? kMonthNames[time.month - 1] : "";
  const int hour12 = time.hour % 12 == 0 ? 12 : time.hour % 12;
  char clock[16];
  std::snprintf(clock, sizeof clock, "%02d:%02d%s", hour12, time.minute % 60,
                time.hour < 12 ? "AM" : "PM");
  return day_name + "," + month_name + "," + std::to_string(time.day) + "," +
         std::to_string(time.year) + " " + clock;
}

std::string FatalErrorText(const std::string& error_class, const std::string& message) {
  return "Warning! Critical error.\r\n\r\n" + error_class + " \"" + message + "\"\r\n\r\n" +
         "Try to reinstall Vigilet, if the problem persists please mail to " + kSupportAddress +
         "\r\n\r\nClick OK to terminate Vigilet.";
}

Point SnapToBorders(Point position, int width, int height, const Rect& area) {
  if (position.x <= area.left + kSnapDistance) position.x = area.left;
  if (position.y <= area.top + kSnapDistance) position.y = area.top;
  if (position.x + width >= area.right - kSnapDistance) position.x = area.right - width;
  if (position.y + height >= area.bottom - kSnapDistance) position.y = area.bottom - height;
  return position;
}

bool ExportLog(platform::FileSystem& files, const std::string& path,
               const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& line : lines) text += line + "\r\n";
  return files.WriteFile(path, text);
}

}  // namespace sg::monitor
