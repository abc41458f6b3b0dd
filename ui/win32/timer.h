#pragma once
// A window timer with a handler: WM_TIMER of its id runs the handler on
// the window's thread.

#include <windows.h>

#include <functional>

namespace sg::ui {

class Timer {
 public:
  Timer() = default;
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;
  ~Timer() { Enable(false); }

  // Binds the timer to a window and id; starts it when `enabled`.
  void Create(HWND window, UINT_PTR id, UINT interval_ms, bool enabled, std::function<void()> on_tick);

  // Enabling a running timer leaves it on its schedule.
  void Enable(bool on);
  bool Enabled() const { return enabled_; }
  // A running timer restarts with the new interval.
  void SetInterval(UINT interval_ms);
  UINT Interval() const { return interval_; }

  // For the window's WM_TIMER: true when the id was this timer's.
  bool Handle(UINT_PTR id);

 private:
  HWND window_ = nullptr;
  UINT_PTR id_ = 0;
  UINT interval_ = 0;
  bool enabled_ = false;
  std::function<void()> on_tick_;
};

}  // namespace sg::ui
