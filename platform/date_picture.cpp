// Date and time pictures with the rules of GetDateFormat and GetTimeFormat:
// runs of one format letter select a field and its width, text in single
// quotes is copied ('' inside or outside quotes is one quote), and every
// other character is copied as it is. Names are the English ones.

#include <string>
#include <string_view>

#include "platform/desktop.h"

namespace sg::platform {
namespace {

constexpr const char* kDayNames[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                     "Thursday", "Friday", "Saturday"};
constexpr const char* kMonthNames[] = {"January",   "February", "March",    "April",
                                       "May",       "June",     "July",     "August",
                                       "September", "October",  "November", "December"};

// 0 = Sunday, for any Gregorian date (Sakamoto's method).
int DayOfWeek(const DateTime& time) {
  static constexpr int kMonthOffset[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
  const int year = time.month < 3 ? time.year - 1 : time.year;
  return (year + year / 4 - year / 100 + year / 400 + kMonthOffset[time.month - 1] + time.day) % 7;
}

std::string Number(int value, size_t min_digits) {
  std::string text = std::to_string(value);
  if (text.size() < min_digits) text.insert(0, min_digits - text.size(), '0');
  return text;
}

std::string NameOf(const char* name, size_t run) {
  return run == 3 ? std::string(name, 3) : std::string(name);
}

std::string DateField(char letter, size_t run, const DateTime& t) {
  switch (letter) {
    case 'd':
      if (run <= 2) return Number(t.day, run);
      if (t.month < 1 || t.month > 12 || t.year < 1) return "";
      return NameOf(kDayNames[DayOfWeek(t)], run);
    case 'M':
      if (run <= 2) return Number(t.month, run);
      if (t.month < 1 || t.month > 12) return "";
      return NameOf(kMonthNames[t.month - 1], run);
    case 'y':
      if (run == 1) return Number(t.year % 100, 1);
      if (run == 2) return Number(t.year % 100, 2);
      return Number(t.year, 1);
    default:  // 'g': the era has no text in the Gregorian calendar
      return "";
  }
}

std::string TimeField(char letter, size_t run, const DateTime& t) {
  const size_t width = run >= 2 ? 2 : 1;
  switch (letter) {
    case 'h':
      return Number(t.hour % 12 == 0 ? 12 : t.hour % 12, width);
    case 'H':
      return Number(t.hour, width);
    case 'm':
      return Number(t.minute, width);
    case 's':
      return Number(t.second, width);
    default: {  // 't'
      const std::string marker = t.hour < 12 ? "AM" : "PM";
      return width == 1 ? marker.substr(0, 1) : marker;
    }
  }
}

using FieldFormatter = std::string (*)(char letter, size_t run, const DateTime& time);

std::string Apply(std::string_view picture, std::string_view letters, FieldFormatter field,
                  const DateTime& time) {
  std::string out;
  size_t i = 0;
  while (i < picture.size()) {
    const char c = picture[i];
    if (c == '\'' && i + 1 < picture.size() && picture[i + 1] == '\'') {
      out += '\'';
      i += 2;
      continue;
    }
    if (c == '\'') {
      // A quoted text runs to the next lone quote; '' stands for a quote.
      ++i;
      while (i < picture.size()) {
        if (picture[i] == '\'') {
          if (i + 1 < picture.size() && picture[i + 1] == '\'') {
            out += '\'';
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        out += picture[i++];
      }
      continue;
    }
    if (letters.find(c) == std::string_view::npos) {
      out += c;
      ++i;
      continue;
    }
    size_t run = 1;
    while (i + run < picture.size() && picture[i + run] == c) ++run;
    out += field(c, run, time);
    i += run;
  }
  return out;
}

}  // namespace

std::string ApplyDatePicture(const std::string& picture, const DateTime& time) {
  return Apply(picture, "dMyg", DateField, time);
}

std::string ApplyTimePicture(const std::string& picture, const DateTime& time) {
  return Apply(picture, "hHmst", TimeField, time);
}

}  // namespace sg::platform
