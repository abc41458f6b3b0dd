#pragma once
// A MonitorView for tests: keeps the log as lines and the last state of
// everything the logic set on the window, and answers questions as told.

#include <map>
#include <string>
#include <vector>

#include "monitor/core/monitor_view.h"

namespace sg::monitor::test {

class RecordingMonitorView : public MonitorView {
 public:
  void AppendLogLine(const std::string& text) override { log.push_back(text); }
  void ScrollLogToEnd() override { ++scrolls; }
  void ClearLog() override { log.clear(); }
  void SetTrayFlashing(bool on) override { flashing = on; }
  void SetTrayTip(const std::string& text) override { tray_tip = text; }
  void SetStatusText(const std::string& text) override { status_text = text; }
  void SetStatusTip(const std::string& text) override { status_tip = text; }
  bool IsInTray() override { return in_tray; }
  void RestoreFromTray() override {
    in_tray = false;
    ++restores;
  }
  void BringToFront() override { ++fronts; }
  void BringApplicationToFront() override { ++application_fronts; }
  void SetTopmost(bool on) override { topmost = on; }
  void SetTimerEnabled(MonitorTimer timer, bool enabled) override { timer_enabled[timer] = enabled; }
  void SetTimerInterval(MonitorTimer timer, uint32_t milliseconds) override {
    timer_interval[timer] = milliseconds;
  }
  void SetWatchFolder(const std::string& folder) override { watch_folders.push_back(folder); }
  void ShowStatusActive(bool active) override { status_active = active; }
  void ShowAutoscroll(bool on) override { autoscroll_shown = on; }
  void ApplyDisplayStyle(uint32_t style) override { display_style = style; }
  void SetOwnPriority(Priority p) override { priority = p; }
  void SetPreferencesControls(const PreferencesState& state) override { controls = state; }
  void ShowPreferences() override { preferences_shown = true; }
  void ClosePreferences() override { preferences_shown = false; }
  void ShowMessage(const std::string& text) override { messages.push_back(text); }
  bool Ask(const std::string& text) override {
    questions.push_back(text);
    return answer;
  }

  // Log lines with the time prefix ("14:22:33 ") taken off those that have it.
  std::vector<std::string> Lines() const {
    std::vector<std::string> lines;
    for (const auto& line : log) lines.push_back(line.rfind(kTimePrefix, 0) == 0 ? line.substr(kTimePrefix.size()) : line);
    return lines;
  }
  bool TimerOn(MonitorTimer timer) const {
    const auto it = timer_enabled.find(timer);
    return it != timer_enabled.end() && it->second;
  }

  // The fake desktop's clock stands at 14:22:33 with the picture HH:mm:ss.
  inline static const std::string kTimePrefix = "14:22:33 ";

  std::vector<std::string> log;
  int scrolls = 0;
  bool flashing = false;
  std::string tray_tip, status_text, status_tip;
  bool in_tray = false;
  int restores = 0, fronts = 0, application_fronts = 0;
  bool topmost = false;
  std::map<MonitorTimer, bool> timer_enabled;
  std::map<MonitorTimer, uint32_t> timer_interval;
  std::vector<std::string> watch_folders;
  bool status_active = true, autoscroll_shown = true;
  uint32_t display_style = 99;
  Priority priority = Priority::Normal;
  PreferencesState controls;
  bool preferences_shown = false;
  std::vector<std::string> messages, questions;
  bool answer = true;
};

}  // namespace sg::monitor::test
