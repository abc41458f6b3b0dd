#include "monitor/win32/folder_watcher.h"

#include <algorithm>

namespace sg::monitor::win32 {

namespace {

bool HasTextExtension(const std::string& name) {
  if (name.size() < 4) return false;
  std::string tail = name.substr(name.size() - 4);
  std::transform(tail.begin(), tail.end(), tail.begin(), [](char c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; });
  return tail == ".txt";
}

}  // namespace

std::set<std::string> FolderWatcher::ListTextFiles(const std::string& folder) {
  std::set<std::string> names;
  WIN32_FIND_DATAA entry;
  HANDLE find = FindFirstFileA((folder + "\\*").c_str(), &entry);
  if (find == INVALID_HANDLE_VALUE) return names;
  do {
    if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
    // Compared on the long name: the pattern "*.txt" would also match
    // through Wine's and Windows' short names.
    if (HasTextExtension(entry.cFileName)) names.insert(entry.cFileName);
  } while (FindNextFileA(find, &entry));
  FindClose(find);
  return names;
}

void FolderWatcher::Start(const std::string& folder) {
  Stop();
  HANDLE change = FindFirstChangeNotificationA(folder.c_str(), FALSE, FILE_NOTIFY_CHANGE_FILE_NAME);
  if (change == INVALID_HANDLE_VALUE) return;
  folder_ = folder;
  stop_ = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  thread_ = std::thread(&FolderWatcher::Watch, this, change, ListTextFiles(folder));
}

void FolderWatcher::Stop() {
  if (!thread_.joinable()) return;
  SetEvent(stop_);
  thread_.join();
  CloseHandle(stop_);
  stop_ = nullptr;
}

std::unique_ptr<FolderReport> FolderWatcher::TakeReport(LPARAM lparam) {
  return std::unique_ptr<FolderReport>(reinterpret_cast<FolderReport*>(lparam));
}

void FolderWatcher::Watch(HANDLE change, std::set<std::string> listing) {
  HANDLE waits[2] = {stop_, change};
  bool pending = false;
  while (true) {
    DWORD woke = WaitForMultipleObjects(2, waits, FALSE, pending ? kQuietMs : INFINITE);
    if (woke == WAIT_OBJECT_0) break;
    if (woke == WAIT_OBJECT_0 + 1) {
      pending = true;
      if (!FindNextChangeNotification(change)) break;
      continue;
    }
    if (woke != WAIT_TIMEOUT) break;
    pending = false;
    std::set<std::string> now = ListTextFiles(folder_);
    auto report = std::make_unique<FolderReport>();
    std::set_difference(now.begin(), now.end(), listing.begin(), listing.end(),
                        std::back_inserter(report->new_names));
    std::set_difference(listing.begin(), listing.end(), now.begin(), now.end(),
                        std::back_inserter(report->gone_names));
    listing = std::move(now);
    if (report->new_names.empty() && report->gone_names.empty()) continue;
    if (PostMessageA(window_, kReportMessage, 0, reinterpret_cast<LPARAM>(report.get()))) report.release();
  }
  FindCloseChangeNotification(change);
}

}  // namespace sg::monitor::win32
