#pragma once
// Control and command ids of the main window (class Tspwform). The test
// driver clicks menu items by these ids.

namespace sg::monitor::win32 {

enum MainWindowId : int {
  kLogView = 100,   // Memo1
  kStatusBar = 101, // StatusBar1

  // Main menu "Options".
  kCmdStatus = 200,
  kCmdAutoscroll = 201,
  kCmdPreferences = 202,
  kCmdLaunchSpyglean = 203,
  kCmdClearLog = 204,
  kCmdExportLog = 205,
  kCmdExit = 206,
  // Main menu item of its own.
  kCmdInsertProcessList = 210,
  // Main menu "Help".
  kCmdManual = 220,
  kCmdAbout = 221,
  // Tray menu (the shared commands above are used where they do the same).
  kCmdRestore = 230,
  kCmdQuit = 231,

  // Timers.
  kTimerCheck = 1,         // Timer1
  kTimerStartupSweep = 2,  // Timer2
  kTimerLaunchGate = 3,    // filetimer
  kTimerFollowUpSweep = 4, // ertime
  kTimerTrayFlash = 5,

  kTrayIconId = 1,
};

}  // namespace sg::monitor::win32
