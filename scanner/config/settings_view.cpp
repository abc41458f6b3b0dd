#include "scanner/config/settings_view.h"

#include <stdexcept>
#include <utility>

namespace sg {

bool MemorySettingsView::Checked(SettingsCheck box) const {
  return checks_.at(static_cast<size_t>(box));
}

void MemorySettingsView::SetChecked(SettingsCheck box, bool checked) {
  checks_.at(static_cast<size_t>(box)) = checked;
}

std::string MemorySettingsView::LanguageText(size_t index) const { return languages_.at(index); }

void MemorySettingsView::SetLanguageEntries(std::vector<std::string> texts) {
  languages_ = std::move(texts);
  selected_ = -1;  // a refilled list box has no selection
}

void MemorySettingsView::SelectLanguage(int index) {
  const bool inside = index >= 0 && static_cast<size_t>(index) < languages_.size();
  selected_ = inside ? index : -1;
}

std::string MemorySettingsView::PathText(SettingsPath box) const {
  return paths_.at(static_cast<size_t>(box));
}

void MemorySettingsView::SetPathText(SettingsPath box, const std::string& text) {
  paths_.at(static_cast<size_t>(box)) = text;
}

}  // namespace sg
