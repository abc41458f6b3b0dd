#pragma once
// Control ids of the preferences window (class TForm3), named after its
// controls. The test driver clicks them by these ids.

namespace sg::monitor::win32 {

enum PreferencesId : int {
  kTrackBar1 = 300,
  kCheckBox1 = 301,  // "Launch Spyglean "
  kCheckBox2 = 302,  // "Auto popup"
  kCheckBox3 = 303,  // "Force unloading"
  kCheckBox4 = 304,  // "Always on top"
  kCheckBox5 = 305,  // "Autostart Vigilet"
  kCheckBox6 = 306,  // "Automatic mode"
  kCheckBox7 = 307,  // "Remove bad cookies"
  kCheckBox8 = 308,  // "Snap to borders"
  kRadioButton1 = 311,  // "Green display"
  kRadioButton3 = 313,  // "Blue display"
  kRadioButton4 = 314,  // "Standard"
  kSpeedButton1 = 321,  // "Close"
  kSpeedButton2 = 322,  // "Proceed"
  kSpeedButton3 = 323,  // "Defaults"
};

}  // namespace sg::monitor::win32
