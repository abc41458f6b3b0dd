// The window layer under Wine: log lines in an edit control, the view
// staying put while lines are added, track bar change events, tray tips,
// and errors leaving message handlers.

#include <gtest/gtest.h>
#include <windows.h>

#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "ui/win32/edit.h"
#include "ui/win32/track_bar.h"
#include "ui/win32/tray_icon.h"
#include "ui/win32/window.h"

namespace sg::ui {
namespace {

class HostWindow : public Window {
 public:
  HostWindow() { Create(WindowClassArgs{"SgTestHost"}, WindowArgs{"host", WS_OVERLAPPEDWINDOW, 0, 0, 0, 400, 300}); }
};

struct LinesCase {
  const char* name;
  std::vector<std::string> appended;
  std::string text;
  friend void PrintTo(const LinesCase& c, std::ostream* out) { *out << c.name; }
};

class EditLines : public testing::TestWithParam<LinesCase> {};

TEST_P(EditLines, KeepsEveryLineIncludingEmptyOnes) {
  HostWindow host;
  Edit log;
  log.Create(host, EditArgs{{0, 0, 300, 200}, 1, "", true, true, true});
  for (const auto& line : GetParam().appended) log.AppendLine(line);
  EXPECT_EQ(log.Text(), GetParam().text);
  EXPECT_EQ(log.Lines(), GetParam().appended);
}

INSTANTIATE_TEST_SUITE_P(
    Appends, EditLines,
    testing::Values(LinesCase{"nothing", {}, ""}, LinesCase{"one_empty_line", {""}, ""},
                    LinesCase{"empty_line_first", {"", "a"}, "\r\na"},
                    LinesCase{"empty_lines_between", {"a", "", "", "b"}, "a\r\n\r\n\r\nb"},
                    LinesCase{"empty_line_last", {"a", ""}, "a\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EditLinesAfterClear, StartAfresh) {
  HostWindow host;
  Edit log;
  log.Create(host, EditArgs{{0, 0, 300, 200}, 1, "", true, true, true});
  log.AppendLine("old");
  log.Clear();
  log.AppendLine("new");
  EXPECT_EQ(log.Text(), "new");
}

int FirstVisibleLine(const Edit& edit) {
  return static_cast<int>(SendMessageA(edit.hwnd(), EM_GETFIRSTVISIBLELINE, 0, 0));
}

TEST(EditView, StaysWhereTheUserLooksUntilScrolledToTheEnd) {
  HostWindow host;
  Edit log;
  log.Create(host, EditArgs{{0, 0, 300, 120}, 1, "", true, true, true});
  for (int i = 0; i < 100; ++i) log.AppendLine("line " + std::to_string(i));
  SendMessageA(log.hwnd(), EM_LINESCROLL, 0, -1000);
  ASSERT_EQ(FirstVisibleLine(log), 0);

  log.AppendLine("one more");
  EXPECT_EQ(FirstVisibleLine(log), 0);

  log.ScrollToEnd();
  EXPECT_GT(FirstVisibleLine(log), 50);
}

struct SliderCase {
  const char* name;
  int start;
  int set_to;
  int changes;
  friend void PrintTo(const SliderCase& c, std::ostream* out) { *out << c.name; }
};

class TrackBarChange : public testing::TestWithParam<SliderCase> {};

TEST_P(TrackBarChange, RunsOnlyWhenThePositionMoves) {
  HostWindow host;
  TrackBar slider;
  int changes = 0;
  slider.Create(host, TrackBarArgs{{0, 0, 30, 100}, 2, 0, 2, GetParam().start, true, [&] { ++changes; }});
  slider.SetPosition(GetParam().set_to);
  EXPECT_EQ(slider.Position(), GetParam().set_to);
  EXPECT_EQ(changes, GetParam().changes);
}

INSTANTIATE_TEST_SUITE_P(Positions, TrackBarChange,
                         testing::Values(SliderCase{"same", 1, 1, 0}, SliderCase{"up", 1, 0, 1},
                                         SliderCase{"down", 1, 2, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TrayIconTip, IsCutToWhatTheShellHolds) {
  HostWindow host;
  TrayIcon tray;
  tray.Create(host.hwnd(), 1, WM_APP, nullptr);
  std::string long_tip(80, 'x');
  tray.SetTip(long_tip);
  EXPECT_EQ(tray.Tip(), long_tip.substr(0, TrayIcon::kMaxTip));
  tray.SetTip("12 processes, no warnings");
  EXPECT_EQ(tray.Tip(), "12 processes, no warnings");
}

TEST(UncaughtErrors, ReachTheHandlerInsteadOfUnwindingThroughWindows) {
  HostWindow host;
  std::string reported;
  SetUncaughtErrorHandler([&](std::exception_ptr error) {
    try {
      std::rethrow_exception(error);
    } catch (const std::exception& e) {
      reported = e.what();
    }
  });
  host.OnCommand(7, [] { throw std::runtime_error("broken handler"); });
  SendMessageA(host.hwnd(), WM_COMMAND, 7, 0);
  SetUncaughtErrorHandler(nullptr);
  EXPECT_EQ(reported, "broken handler");
}

}  // namespace
}  // namespace sg::ui
