// The settings in memory, the preferences window's handlers and what the
// settings change at once (check interval, priority, display, topmost).
#include "monitor/core/monitor.h"

namespace sg::monitor {

void Monitor::resetsettings() {
  settings_ = MonitorSettings{};
  autoswitch_.clear();
}

void Monitor::readsettings() {
  resetsettings();
  settings_ = ReadMonitorSettings(platform_.registry);
  autoswitch_ = AutoSwitch(settings_);
}

void Monitor::writesettings() {
  setautostart(settings_.Autostart);
  WriteMonitorSettings(platform_.registry, settings_, scannerexe_);
}

bool Monitor::isautostart() { return IsAutostart(platform_.registry); }

void Monitor::setautostart(bool on) {
  SetAutostart(platform_.registry, on, platform_.desktop.ProgramPath());
  settings_.Autostart = on;
}

void Monitor::setstyle(uint32_t style) {
  if (style > kStyleBlue) return;
  view_.ApplyDisplayStyle(style);
  settings_.Dispmode = style;
}

PreferencesState Monitor::controlsfromsettings() const {
  PreferencesState controls;
  controls.slider_position = slider_position_;
  controls.display_style = settings_.Dispmode <= kStyleBlue ? settings_.Dispmode : kStyleStandard;
  controls.snap_to_borders = settings_.SnapToBorder;
  controls.autostart = settings_.Autostart;
  controls.force_unloading = settings_.ForceUnload;
  controls.auto_popup = settings_.Autopop;
  controls.launch_spyglean = settings_.RunSpyglean;
  controls.automatic_mode = settings_.Autospyglean;
  controls.automatic_mode_enabled = settings_.RunSpyglean;
  controls.always_on_top = settings_.TopWin;
  controls.remove_bad_cookies = settings_.KillBadCookies;
  return controls;
}

void Monitor::applysettings() {
  setstyle(settings_.Dispmode);
  readcookiesfolder();
  if (!watchable_cookiesfolder_) cookiesfolder_ = platform_.desktop.ProgramPath().substr(0, 2);
  pointwatcher();
  view_.SetTopmost(settings_.TopWin);
  autoswitch_ = AutoSwitch(settings_);
  // Only a change of the slider's position carries the interval over: a
  // stored interval the slider does not offer stays in memory while the
  // timer keeps its interval.
  const int position = SliderPositionOf(settings_.Refresh);
  if (position != slider_position_) TrackBar1Change(position);
  view_.SetPreferencesControls(controlsfromsettings());
  view_.SetOwnPriority(PriorityOfPosition(slider_position_));
}

void Monitor::TrackBar1Change(int position) {
  slider_position_ = position;
  settings_.Refresh = RefreshOfPosition(position);
  setcheckinterval(settings_.Refresh);
}

void Monitor::RadioButton4Click(uint32_t style) { setstyle(style); }

void Monitor::CheckBox4Click(bool ticked) {
  view_.SetTopmost(ticked);
  settings_.TopWin = ticked;
}

void Monitor::SpeedButton1Click() {
  readsettings();
  applysettings();
  view_.ClosePreferences();
}

void Monitor::SpeedButton2Click(const PreferencesState& controls) {
  if (controls.slider_position != slider_position_) TrackBar1Change(controls.slider_position);
  if (controls.display_style != settings_.Dispmode) setstyle(controls.display_style);
  view_.SetOwnPriority(PriorityOfPosition(slider_position_));
  settings_.SnapToBorder = controls.snap_to_borders;
  settings_.KillBadCookies = controls.remove_bad_cookies;
  settings_.Autospyglean = controls.automatic_mode;
  setautostart(controls.autostart);
  settings_.RunSpyglean = controls.launch_spyglean;
  settings_.ForceUnload = controls.force_unloading;
  settings_.TopWin = controls.always_on_top;
  settings_.Autopop = controls.auto_popup;
  setcheckinterval(settings_.Refresh);
  autoswitch_ = AutoSwitch(settings_);
  writesettings();
  view_.ClosePreferences();
}

void Monitor::SpeedButton3Click() {
  if (!view_.Ask("\r\nReset all options to default?")) return;
  setautostart(false);
  resetsettings();
  applysettings();
}

void Monitor::PreferencesClosed() { view_.SetTopmost(settings_.TopWin); }

}  // namespace sg::monitor
