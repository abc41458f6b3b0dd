#include "platform/fake/fake_desktop.h"

namespace sg::platform {

DateTime FakeDesktop::ToLocal(FileTime utc) {
  const int64_t offset = int64_t{utc_offset_minutes_} * 60 * 10'000'000;
  const int64_t ticks = static_cast<int64_t>(utc.ticks) + offset;
  return ToDateTime(FileTime{ticks < 0 ? 0 : static_cast<uint64_t>(ticks)});
}

FileTime FakeDesktop::ToUtc(const DateTime& local) {
  const int64_t offset = int64_t{utc_offset_minutes_} * 60 * 10'000'000;
  const int64_t ticks = static_cast<int64_t>(ToFileTime(local).ticks) - offset;
  return FileTime{ticks < 0 ? 0 : static_cast<uint64_t>(ticks)};
}

std::string FakeDesktop::FormatShortDate(const DateTime& time) {
  return ApplyDatePicture(date_picture_, time);
}

std::string FakeDesktop::FormatLongTime(const DateTime& time) {
  return ApplyTimePicture(time_picture_, time);
}

bool FakeDesktop::WindowExists(const std::string& window_class) {
  return windows_.count(window_class) != 0;
}

bool FakeDesktop::SendToWindow(const std::string& window_class, uint32_t message, uintptr_t wparam,
                               intptr_t lparam) {
  const bool delivered = WindowExists(window_class);
  sent_.push_back({window_class, message, wparam, lparam, delivered});
  return delivered;
}

bool FakeDesktop::ShellOpen(const std::string& file, const std::string& parameters,
                            const std::string& folder) {
  shell_calls_.push_back({file, parameters, folder});
  return shell_open_succeeds_;
}

void FakeDesktop::PlaySoundAsync(const std::string& file) { sounds_.push_back(file); }

}  // namespace sg::platform
