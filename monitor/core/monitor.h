#pragma once
// The monitor vigilet's logic: the process and registry watch, the cookie
// removal, the scanner launch gate, the loading of the shared signature
// data and the settings, all over the platform layer.
//
// How the window drives it: the main window makes one Monitor with the
// platform and itself as the MonitorView. While it is created it calls
// FormCreate (which writes the log header, loads the reference file and the
// ignore list and points the folder watcher); program start then calls
// readsettings. When the window is first shown it calls FormShow, and on
// activation or deactivation FormActivate. From then on it only forwards
// events: each timer's tick to its handler (Timer1Timer, Timer2Timer,
// filetimerTimer, ertimeTimer; the logic enables, disables and sets the
// intervals of the timers through the view), message 1792 to scannerclosed,
// the folder watcher's report (posted to the user-interface thread) to
// watchFilesChanged, and the menu items and preference controls to their
// handlers below. Every call is made on the user-interface thread; none
// pumps messages, so none is re-entered.

#include <cstdint>
#include <string>
#include <vector>

#include "common/ignore_list.h"
#include "common/spyware.h"
#include "common/target_table.h"
#include "monitor/core/monitor_settings.h"
#include "monitor/core/monitor_view.h"
#include "monitor/core/process_path_cache.h"
#include "platform/platform.h"

namespace sg::monitor {

constexpr char kVersionText[] = "2.4";
constexpr char kScannerWindowClass[] = "tSGLMAIN";
constexpr char kMonitorWindowClass[] = "Tspwform";
constexpr uint32_t kScannerClosedMessage = 1792;  // 0x0700, from the scanner
constexpr size_t kTrayTipMax = 62;

class Monitor {
 public:
  Monitor(platform::Platform platform, MonitorView& view);
  Monitor(const Monitor&) = delete;
  Monitor& operator=(const Monitor&) = delete;

  // --- Window life ---------------------------------------------------------
  // The creation steps of the main window, in order: ownfolder and
  // scannerexe from the program path, ntfamily, log cleared and its two
  // header lines, the check interval, the "Spyglean.exe not found" warning,
  // the standard display, cookiesfolder, monloadreflist, monloadignorelist,
  // the folder watcher, an empty line. Enables Timer1 (interval Refresh)
  // and Timer2, and leaves filetimer and ertime disabled. Throws
  // std::runtime_error when the reference file or the ignore list exists
  // but cannot be read (for the fatal-error handler).
  void FormCreate();
  // The window is shown: applysettings, then topmost when TopWin is on.
  void FormShow();
  // The window was activated or deactivated: topmost again when TopWin is on.
  void FormActivate();

  // --- Timers and messages ---------------------------------------------------
  // Timer1 (the check cycle): the process pass of the family found at
  // creation, then the registry pass unless firstpasspending.
  void Timer1Timer();
  // Timer2 (50 ms, once at start): two cookie sweeps, Timer2 disabled, the
  // log scrolled to its end.
  void Timer2Timer();
  // filetimer (200 ms): reopens the launch gate and disables itself.
  void filetimerTimer();
  // ertime (100 ms): disables itself and sweeps the cookies once more.
  void ertimeTimer();
  // Message 1792 from the scanner whose main window was destroyed.
  void scannerclosed();
  // The folder watcher's report: .txt names new and gone since its last
  // listing (file names only). Called on the user-interface thread.
  void watchFilesChanged(const std::vector<std::string>& new_names,
                         const std::vector<std::string>& gone_names);

  // --- Menu commands ---------------------------------------------------------
  // "Status:Active.."/"Status:Inactive..": toggles the check timer.
  void Watchonly1Click();
  // "Autoscroll": toggles whether new lines move the view.
  void Autoscroll1Click();
  // "Launch Spyglean": starts the scanner by hand, without parameters.
  void LaunchSpyglean1Click();
  // "Insert current processlist".
  void Insertcurrentprocesslist1Click();
  // "Exit"/"Quit": asks "Close Vigilet?"; true when the window should close.
  bool confirmexit();
  // "Preferences...": not topmost, readsettings, applysettings, show.
  void openpreferences();

  // --- Preferences window ----------------------------------------------------
  // Slider moved or set: Refresh and the check interval follow at once.
  void TrackBar1Change(int position);
  // A display button clicked: the style applies at once (not stored).
  void RadioButton4Click(uint32_t style);
  // "Always on top" clicked while the preferences are shown.
  void CheckBox4Click(bool ticked);
  // "Close": discards the changes and closes the preferences.
  void SpeedButton1Click();
  // "Proceed": takes the controls into the settings, stores them, closes.
  void SpeedButton2Click(const PreferencesState& controls);
  // "Defaults": asks, then removes the autostart entry and resets the
  // settings in memory and the controls.
  void SpeedButton3Click();
  // The preferences window was closed by any way: the main window is
  // topmost again exactly when TopWin is on.
  void PreferencesClosed();

  // --- Watch passes ----------------------------------------------------------
  void checkprocessesnt();
  void checkprocesses9x();
  void listprocessesnt();
  void listprocesses9x();
  void checkregistry();
  void sweepcookies();
  void deletecookies(const std::string& pattern);

  // --- Window operations the passes use ------------------------------------
  // A log line with the current time in the long time format in front.
  void addline(const std::string& text);
  // A log line as given ("" is an empty line).
  void plainline(const std::string& text);
  // Scrolls the log to its end while autoscroll is on.
  void getdown();
  // True while a scanner main window exists; when none does, the launch
  // gate timer is enabled.
  bool isspyglean();
  // Starts the scanner when the gate is open and no scanner runs.
  void runspyglean(const std::string& exe, const std::string& parameters);

  // --- Shared data ------------------------------------------------------------
  std::string monreadrefpath();
  bool monloadreflist();
  bool monloadignorelist();
  bool monisignored(const std::string& text1, const std::string& text2, const std::string& text3,
                    uint8_t root, uint8_t kind, uint8_t category) const;
  bool ntfamily();

  // --- Settings ---------------------------------------------------------------
  // Throws SettingsError for a stored value of the wrong type, and
  // writesettings when the registry refuses a write; both are for the
  // fatal-error handler.
  void readsettings();
  void writesettings();
  void resetsettings();
  bool isautostart();
  void setautostart(bool on);
  void applysettings();
  void setstyle(uint32_t style);

  // --- State, for the window and for tests ----------------------------------
  const MonitorSettings& settings() const { return settings_; }
  const std::string& ownfolder() const { return ownfolder_; }
  const std::string& scannerexe() const { return scannerexe_; }
  const std::string& autoswitch() const { return autoswitch_; }
  const std::string& cookiesfolder() const { return cookiesfolder_; }
  const std::string& regstatus() const { return regstatus_; }
  bool firstpasspending() const { return firstpasspending_; }
  bool launchgate() const { return launchgate_; }
  bool active() const { return active_; }
  bool autoscroll() const { return autoscroll_; }
  uint32_t checkinterval() const { return check_interval_; }
  const TargetData& targets() const { return targets_; }
  const IgnoreList& ignorelist() const { return ignore_; }

 private:
  // Autopop and TopWin reactions of an alarm.
  void popup();
  void readcookiesfolder();
  bool cookieremoval() const;
  void pointwatcher();
  void setcheckinterval(uint32_t milliseconds);
  PreferencesState controlsfromsettings() const;
  void finishprocesspass(size_t found, size_t processes, const std::string& names);
  std::string categoryname(uint8_t category) const;

  platform::Platform platform_;
  MonitorView& view_;
  ProcessPathCache process_paths_{platform_.processes};

  std::string ownfolder_;
  std::string scannerexe_;
  bool nt_ = true;

  TargetData targets_;
  IgnoreList ignore_;

  MonitorSettings settings_;
  std::string autoswitch_;
  std::string cookiesfolder_ = "?";
  std::string watchfolder_;
  bool watchable_cookiesfolder_ = false;  // named by the shell, not the drive stand-in
  std::string regstatus_;
  bool firstpasspending_ = true;
  bool launchgate_ = false;
  bool launched_this_tick_ = false;  // the scanner was started since the last tick began
  bool active_ = true;
  bool autoscroll_ = true;
  uint32_t check_interval_ = kRefreshNormal;
  int slider_position_ = 1;
};

}  // namespace sg::monitor
