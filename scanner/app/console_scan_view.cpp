#include "scanner/app/console_scan_view.h"

#include <algorithm>

namespace sg {

void ConsoleScanView::SetProgressMax(int max) {
  max_ = max;
  DrawProgress();
}

void ConsoleScanView::SetProgressPosition(int position) {
  position_ = position;
  DrawProgress();
}

void ConsoleScanView::StepProgress() {
  ++position_;
  DrawProgress();
}

void ConsoleScanView::SetOperation(const std::string& text) {
  operation_ = ConsoleText(text);
  drawn_percent_ = -1;
  DrawProgress();
}

void ConsoleScanView::ShowMessage(const std::string& text) {
  ClearProgressLine();
  err_ << ConsoleText(text) << "\n";
}

bool ConsoleScanView::Ask(const std::string& text) {
  ClearProgressLine();
  err_ << ConsoleText(text) << " (answered yes)\n";
  return true;
}

void ConsoleScanView::FinishScanPage(const std::string&, const std::string&, const std::string&,
                                     const std::string&) {
  ClearProgressLine();
}

// Redraws the one progress line only when its percentage or operation
// changed: a terminal is slow, and most steps move the bar by nothing.
void ConsoleScanView::DrawProgress() {
  if (!show_progress_ || operation_.empty()) return;
  const int percent = max_ > 0 ? std::clamp(position_ * 100 / max_, 0, 100) : 0;
  if (percent == drawn_percent_) return;
  drawn_percent_ = percent;
  std::string line = operation_ + " " + std::to_string(percent) + "%";
  const size_t width = line.size();
  if (width < drawn_width_) line.append(drawn_width_ - width, ' ');
  err_ << "\r" << line << std::flush;
  drawn_width_ = width;
}

void ConsoleScanView::ClearProgressLine() {
  if (drawn_width_ == 0) return;
  err_ << "\r" << std::string(drawn_width_, ' ') << "\r" << std::flush;
  drawn_width_ = 0;
  drawn_percent_ = -1;
}

std::string ConsoleScanView::ConsoleText(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    out += text[i];
  }
  const size_t first = out.find_first_not_of('\n');
  return first == std::string::npos ? std::string() : out.substr(first);
}

}  // namespace sg
