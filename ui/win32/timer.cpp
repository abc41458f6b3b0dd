#include "ui/win32/timer.h"

namespace sg::ui {

void Timer::Create(HWND window, UINT_PTR id, UINT interval_ms, bool enabled, std::function<void()> on_tick) {
  window_ = window;
  id_ = id;
  interval_ = interval_ms;
  on_tick_ = std::move(on_tick);
  Enable(enabled);
}

void Timer::Enable(bool on) {
  if (!window_) return;
  // Enabling a running timer keeps its schedule.
  if (on && enabled_) return;
  if (on) {
    SetTimer(window_, id_, interval_, nullptr);
  } else if (enabled_) {
    KillTimer(window_, id_);
  }
  enabled_ = on;
}

void Timer::SetInterval(UINT interval_ms) {
  interval_ = interval_ms;
  if (enabled_) SetTimer(window_, id_, interval_, nullptr);
}

bool Timer::Handle(UINT_PTR id) {
  if (id != id_) return false;
  // A tick already queued when the timer was stopped is dropped.
  if (enabled_ && on_tick_) on_tick_();
  return true;
}

}  // namespace sg::ui
