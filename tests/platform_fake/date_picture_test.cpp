#include <gtest/gtest.h>

#include "platform/desktop.h"

namespace sg::platform {
namespace {

struct PictureCase {
  const char* picture;
  DateTime time;
  const char* expected;
};

// 5 March 2001 was a Monday.
constexpr DateTime kAfternoon{2001, 3, 5, 14, 2, 3, 0};

TEST(ApplyDatePicture, FormatsFieldsNamesAndQuotedText) {
  const PictureCase cases[] = {
      {"dd.MM.yyyy", kAfternoon, "05.03.2001"},
      {"d/M/yy", kAfternoon, "5/3/01"},
      {"y", DateTime{2009, 1, 1}, "9"},
      {"yyy", kAfternoon, "2001"},
      {"dddd, MMMM d, yyyy", kAfternoon, "Monday, March 5, 2001"},
      {"ddd dd MMM", kAfternoon, "Mon 05 Mar"},
      {"dddd", DateTime{2000, 2, 29}, "Tuesday"},
      {"dddd", DateTime{1999, 12, 31}, "Friday"},
      {"dddd", DateTime{1601, 1, 1}, "Monday"},
      {"MMMM", DateTime{2001, 12, 1}, "December"},
      {"yyyy gg", kAfternoon, "2001 "},
      {"'day' d", kAfternoon, "day 5"},
      {"d''M", kAfternoon, "5'3"},
      {"'o''clock' d", kAfternoon, "o'clock 5"},
      {"d 'open to the end", kAfternoon, "5 open to the end"},
      {"dd hh:mm", kAfternoon, "05 hh:mm"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ApplyDatePicture(c.picture, c.time), c.expected) << c.picture;
}

TEST(ApplyTimePicture, FormatsTwelveAndTwentyFourHourClocks) {
  const PictureCase cases[] = {
      {"HH:mm:ss", kAfternoon, "14:02:03"},
      {"H:m:s", kAfternoon, "14:2:3"},
      {"h:mm:ss tt", kAfternoon, "2:02:03 PM"},
      {"hh t", kAfternoon, "02 P"},
      {"h:mm tt", DateTime{2001, 1, 1, 0, 5, 0}, "12:05 AM"},
      {"h:mm tt", DateTime{2001, 1, 1, 12, 0, 0}, "12:00 PM"},
      {"HH", DateTime{2001, 1, 1, 7, 0, 0}, "07"},
      {"HH 'h' dd", kAfternoon, "14 h dd"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ApplyTimePicture(c.picture, c.time), c.expected) << c.picture;
}

}  // namespace
}  // namespace sg::platform
