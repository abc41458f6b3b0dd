#include "monitor/win32/preferences_window.h"

#include "monitor/win32/preferences_ids.h"
#include "ui/win32/layout.h"

namespace sg::monitor::win32 {

namespace {

constexpr int kClientWidth = 372;
constexpr int kClientHeight = 332;
constexpr int kHeaderHeight = 38;
constexpr int kRow = 21;
constexpr char kWindowClass[] = "TForm3";
constexpr char kDisplayTip[] = "Select the color of the output window here...";

}  // namespace

void PreferencesWindow::Create() {
  DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
  DWORD ex_style = WS_EX_TOOLWINDOW | WS_EX_CONTROLPARENT;
  SIZE outer = ui::OuterSize(kClientWidth, kClientHeight, style, ex_style, false);
  ui::WindowArgs args;
  args.title = "Preferences";
  args.style = style;
  args.ex_style = ex_style;
  args.width = outer.cx;
  args.height = outer.cy;
  ui::Window::Create(ui::WindowClassArgs{kWindowClass}, args);
}

void PreferencesWindow::OnCreate() {
  header_font_ = ui::MakeFont("Tahoma", 12, true);
  tips_.Create(hwnd());
  CreatePriorityGroup();
  CreateAppearanceGroup();
  CreateActionGroup();
  CreateMiscGroup();
  CreateButtons();
  AddTips();
}

void PreferencesWindow::CreatePriorityGroup() {
  ui::GroupBox group;
  group.Create(*this, ui::GroupBoxArgs{{10, kHeaderHeight + 8, 120, 140}, "Priority..."});
  ui::TrackBarArgs slider;
  slider.bounds = {18, kHeaderHeight + 28, 32, 108};
  slider.id = kTrackBar1;
  slider.min = 0;
  slider.max = 2;
  slider.position = 1;
  slider.vertical = true;
  slider.on_change = [this] {
    if (!filling_) monitor_.TrackBar1Change(track_bar1_.Position());
  };
  track_bar1_.Create(*this, slider);
  high_.Create(*this, ui::LabelArgs{{54, kHeaderHeight + 32, 70, 16}, -1, "High..."});
  normal_.Create(*this, ui::LabelArgs{{54, kHeaderHeight + 74, 70, 16}, -1, "Normal.."});
  low_.Create(*this, ui::LabelArgs{{54, kHeaderHeight + 116, 70, 16}, -1, "Low.."});
}

void PreferencesWindow::CreateAppearanceGroup() {
  int top = kHeaderHeight + 156;
  ui::GroupBox group;
  group.Create(*this, ui::GroupBoxArgs{{10, top, 120, 88}, "Appearance..."});
  auto clicked = [this] { DisplayButtonClicked(); };
  radio_button3_.Create(*this, ui::RadioButtonArgs{{20, top + 18, 104, 18}, kRadioButton3, "Blue display", true,
                                                   false, clicked});
  radio_button1_.Create(*this, ui::RadioButtonArgs{{20, top + 18 + kRow, 104, 18}, kRadioButton1, "Green display",
                                                   false, false, clicked});
  radio_button4_.Create(*this, ui::RadioButtonArgs{{20, top + 18 + 2 * kRow, 104, 18}, kRadioButton4, "Standard",
                                                   false, true, clicked});
}

void PreferencesWindow::CreateActionGroup() {
  int top = kHeaderHeight + 8;
  ui::GroupBox group;
  group.Create(*this, ui::GroupBoxArgs{{140, top, 222, 156}, "Action..."});
  auto row = [&](int index) { return ui::Bounds{152, top + 20 + index * kRow, 200, 18}; };
  check_box5_.Create(*this, ui::CheckBoxArgs{row(0), kCheckBox5, "Autostart Vigilet", false, nullptr});
  check_box3_.Create(*this, ui::CheckBoxArgs{row(1), kCheckBox3, "Force unloading", false, nullptr});
  check_box2_.Create(*this, ui::CheckBoxArgs{row(2), kCheckBox2, "Auto popup", false, nullptr});
  check_box1_.Create(*this, ui::CheckBoxArgs{row(3), kCheckBox1, "Launch Spyglean ", false, [this] {
                                               if (IsWindowVisible(hwnd())) check_box6_.Enable(check_box1_.Checked());
                                             }});
  ui::Bounds automatic = row(4);
  automatic.x += 18;
  automatic.width -= 18;
  check_box6_.Create(*this, ui::CheckBoxArgs{automatic, kCheckBox6, "Automatic mode", false, nullptr});
  check_box7_.Create(*this, ui::CheckBoxArgs{row(5), kCheckBox7, "Remove bad cookies", false, nullptr});
}

void PreferencesWindow::CreateMiscGroup() {
  int top = kHeaderHeight + 172;
  ui::GroupBox group;
  group.Create(*this, ui::GroupBoxArgs{{140, top, 222, 72}, "Misc..."});
  check_box4_.Create(*this, ui::CheckBoxArgs{{152, top + 20, 200, 18}, kCheckBox4, "Always on top", false, [this] {
                                               if (IsWindowVisible(hwnd())) monitor_.CheckBox4Click(check_box4_.Checked());
                                             }});
  check_box8_.Create(*this, ui::CheckBoxArgs{{152, top + 20 + kRow, 200, 18}, kCheckBox8, "Snap to borders", false, nullptr});
}

void PreferencesWindow::CreateButtons() {
  int top = kClientHeight - 36;
  speed_button3_.Create(*this, ui::ButtonArgs{{10, top, 84, 26}, kSpeedButton3, "Defaults", false,
                                              [this] { monitor_.SpeedButton3Click(); }});
  speed_button1_.Create(*this, ui::ButtonArgs{{kClientWidth - 188, top, 84, 26}, kSpeedButton1, "Close", false,
                                              [this] { monitor_.SpeedButton1Click(); }});
  speed_button2_.Create(*this, ui::ButtonArgs{{kClientWidth - 94, top, 84, 26}, kSpeedButton2, "Proceed", true,
                                              [this] { monitor_.SpeedButton2Click(Controls()); }});
}

void PreferencesWindow::AddTips() {
  tips_.SetTip(track_bar1_.hwnd(), "Adjust the priority..");
  tips_.SetTip(check_box5_.hwnd(), "Load Vigilet during Windows start...");
  tips_.SetTip(check_box3_.hwnd(), "Remove recognized modules from memory immediately...");
  tips_.SetTip(check_box2_.hwnd(), "If minimized, Vigilet will pop-up on alarm..");
  tips_.SetTip(check_box1_.hwnd(), "Start Spyglean on alarm..");
  tips_.SetTip(check_box4_.hwnd(), "Keep the output window on top...");
  for (HWND radio : {radio_button3_.hwnd(), radio_button1_.hwnd(), radio_button4_.hwnd()}) {
    tips_.SetTip(radio, kDisplayTip);
  }
  tips_.SetTip(speed_button3_.hwnd(), "Reset all settings to default...");
  tips_.SetTip(speed_button1_.hwnd(), "Dont save changings, just close this window...");
  tips_.SetTip(speed_button2_.hwnd(), "Close and save settings...");
}

void PreferencesWindow::DisplayButtonClicked() {
  uint32_t style = radio_button1_.Checked() ? kStyleGreen : radio_button3_.Checked() ? kStyleBlue : kStyleStandard;
  monitor_.RadioButton4Click(style);
}

void PreferencesWindow::SetControls(const PreferencesState& state) {
  filling_ = true;
  radio_button4_.SetChecked(state.display_style == kStyleStandard);
  radio_button1_.SetChecked(state.display_style == kStyleGreen);
  radio_button3_.SetChecked(state.display_style == kStyleBlue);
  check_box8_.SetChecked(state.snap_to_borders);
  check_box5_.SetChecked(state.autostart);
  check_box3_.SetChecked(state.force_unloading);
  check_box2_.SetChecked(state.auto_popup);
  check_box1_.SetChecked(state.launch_spyglean);
  check_box6_.Enable(state.automatic_mode_enabled);
  check_box6_.SetChecked(state.automatic_mode);
  check_box4_.SetChecked(state.always_on_top);
  check_box7_.SetChecked(state.remove_bad_cookies);
  track_bar1_.SetPosition(state.slider_position);
  filling_ = false;
}

PreferencesState PreferencesWindow::Controls() const {
  PreferencesState state;
  state.slider_position = track_bar1_.Position();
  state.display_style = radio_button1_.Checked() ? kStyleGreen : radio_button3_.Checked() ? kStyleBlue : kStyleStandard;
  state.snap_to_borders = check_box8_.Checked();
  state.autostart = check_box5_.Checked();
  state.force_unloading = check_box3_.Checked();
  state.auto_popup = check_box2_.Checked();
  state.launch_spyglean = check_box1_.Checked();
  state.automatic_mode = check_box6_.Checked();
  state.automatic_mode_enabled = check_box6_.Enabled();
  state.always_on_top = check_box4_.Checked();
  state.remove_bad_cookies = check_box7_.Checked();
  return state;
}

void PreferencesWindow::Open() {
  RECT screen{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  RECT outer{};
  GetWindowRect(hwnd(), &outer);
  POINT corner = ui::CentreOver(screen, outer.right - outer.left, outer.bottom - outer.top);
  SetWindowPos(hwnd(), HWND_TOPMOST, corner.x, corner.y, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
  SetForegroundWindow(hwnd());
  SetFocus(speed_button2_.hwnd());
}

void PreferencesWindow::Close() {
  if (!IsWindowVisible(hwnd())) return;
  ShowWindow(hwnd(), SW_HIDE);
  monitor_.PreferencesClosed();
}

LRESULT PreferencesWindow::OnMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_CLOSE:
      Close();
      return 0;
    case WM_ERASEBKGND: {
      auto dc = reinterpret_cast<HDC>(wparam);
      RECT client = ClientRect();
      FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
      RECT header{0, 0, client.right, kHeaderHeight};
      ui::FillVerticalGradient(dc, header, RGB(30, 80, 160), RGB(8, 30, 75));
      HGDIOBJ old = SelectObject(dc, header_font_.get());
      SetBkMode(dc, TRANSPARENT);
      // A dark copy one pixel down and right gives the caption its shadow.
      RECT shadow{13, 1, client.right, kHeaderHeight + 1};
      SetTextColor(dc, RGB(0, 0, 0));
      DrawTextA(dc, "Preferences..", -1, &shadow, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
      RECT text{12, 0, client.right, kHeaderHeight};
      SetTextColor(dc, RGB(255, 255, 255));
      DrawTextA(dc, "Preferences..", -1, &text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
      SelectObject(dc, old);
      return 1;
    }
  }
  return ui::Window::OnMessage(message, wparam, lparam);
}

}  // namespace sg::monitor::win32
