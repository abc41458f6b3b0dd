#pragma once
// The preferences window (class TForm3): the check interval slider, the
// action and misc options, the display style and the three buttons. It
// holds no settings itself; the Monitor logic fills its controls and takes
// them back on "Proceed".

#include "monitor/core/monitor.h"
#include "monitor/core/monitor_view.h"
#include "ui/win32/buttons.h"
#include "ui/win32/gdi.h"
#include "ui/win32/static_text.h"
#include "ui/win32/tooltip.h"
#include "ui/win32/track_bar.h"
#include "ui/win32/window.h"

namespace sg::monitor::win32 {

class PreferencesWindow : public ui::Window {
 public:
  explicit PreferencesWindow(Monitor& monitor) : monitor_(monitor) {}

  void Create();
  void SetControls(const PreferencesState& state);
  PreferencesState Controls() const;
  // Shown centred on the screen, topmost, with the focus in it.
  void Open();
  // Hidden; the main window's topmost state follows TopWin again.
  void Close();

 protected:
  LRESULT OnMessage(UINT message, WPARAM wparam, LPARAM lparam) override;
  void OnCreate() override;

 private:
  void CreatePriorityGroup();
  void CreateAppearanceGroup();
  void CreateActionGroup();
  void CreateMiscGroup();
  void CreateButtons();
  void AddTips();
  void DisplayButtonClicked();

  Monitor& monitor_;
  // Whether a change comes from SetControls (the logic applying the
  // settings) rather than from the user.
  bool filling_ = false;

  ui::Font header_font_;
  ui::Tooltip tips_;
  ui::TrackBar track_bar1_;
  ui::Label high_, normal_, low_;
  ui::CheckBox check_box1_, check_box2_, check_box3_, check_box4_, check_box5_, check_box6_, check_box7_,
      check_box8_;
  ui::RadioButton radio_button1_, radio_button3_, radio_button4_;
  ui::Button speed_button1_, speed_button2_, speed_button3_;
};

}  // namespace sg::monitor::win32
