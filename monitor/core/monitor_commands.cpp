// Menu commands of the main window.
#include "monitor/core/monitor.h"

namespace sg::monitor {

void Monitor::Watchonly1Click() {
  active_ = !active_;
  view_.SetTimerEnabled(MonitorTimer::Check, active_);
  view_.ShowStatusActive(active_);
  view_.SetTrayFlashing(active_);
  plainline(active_ ? "Vigilet is now active." : "Vigilet is now inactive.");
  getdown();
  plainline("");
}

void Monitor::Autoscroll1Click() {
  autoscroll_ = !autoscroll_;
  view_.ShowAutoscroll(autoscroll_);
}

void Monitor::LaunchSpyglean1Click() { runspyglean(scannerexe_, ""); }

void Monitor::Insertcurrentprocesslist1Click() {
  if (nt_)
    listprocessesnt();
  else
    listprocesses9x();
}

bool Monitor::confirmexit() { return view_.Ask("Close Vigilet?"); }

void Monitor::openpreferences() {
  view_.SetTopmost(false);
  readsettings();
  applysettings();
  view_.ShowPreferences();
}

}  // namespace sg::monitor
