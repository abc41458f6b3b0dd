#pragma once
// Pieces of the monitor's program entry and window that need no window:
// the single-instance and "/min" tests, texts of the log header and the
// fatal-error box, snapping to the work area and the log export.

#include <string>
#include <vector>

#include "platform/desktop.h"
#include "platform/file_system.h"

namespace sg::monitor {

// A monitor already runs when a top-level window of class "tspwform"
// exists (class names compare without regard to case).
bool AnotherMonitorRuns(platform::Desktop& desktop);

// The first argument, lower-cased, is "/min".
bool StartsMinimised(const std::vector<std::string>& arguments);

// "Vigilet v2.4".
std::string WindowCaption();

// The log header's date: "dddd,mmmm,d,yyyy hh:mmAM/PM" with English names,
// e.g. "Monday,March,5,2001 02:22PM".
std::string LogHeaderDate(const platform::DateTime& time);

// The text of the fatal-error box for an error nobody handled.
std::string FatalErrorText(const std::string& error_class, const std::string& message);

struct Rect {
  int left = 0, top = 0, right = 0, bottom = 0;
  friend bool operator==(const Rect&, const Rect&) = default;
};
struct Point {
  int x = 0, y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

// Snaps a window of the given size whose new top-left corner is `position`
// onto the edges of `area` (the work area, or the whole screen) when it
// comes within 3 pixels of them or beyond.
Point SnapToBorders(Point position, int width, int height, const Rect& area);
constexpr int kSnapDistance = 3;

// Writes the log lines to a file as plain text, CR LF after each line.
// False when the file cannot be written.
bool ExportLog(platform::FileSystem& files, const std::string& path,
               const std::vector<std::string>& lines);

}  // namespace sg::monitor
