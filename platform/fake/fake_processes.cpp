#include "platform/fake/fake_processes.h"

#include <algorithm>

namespace sg::platform {

void FakeProcesses::Add(const FakeProcess& process) { processes_.push_back(process); }

bool FakeProcesses::IsRunning(uint32_t pid) const { return FindProcess(pid) != nullptr; }

const FakeProcess* FakeProcesses::FindProcess(uint32_t pid) const {
  const auto it = std::find_if(processes_.begin(), processes_.end(),
                               [pid](const FakeProcess& p) { return p.pid == pid; });
  return it == processes_.end() ? nullptr : &*it;
}

std::vector<SnapshotEntry> FakeProcesses::Snapshot() {
  std::vector<SnapshotEntry> entries;
  for (const auto& p : processes_) {
    SnapshotEntry e;
    e.process_id = p.pid;
    e.parent_process_id = p.parent_pid;
    e.thread_count = p.threads;
    e.base_priority = p.base_priority;
    if (nt_family_) {
      const size_t slash = p.exe_path.find_last_of("\\/");
      e.exe_file = slash == std::string::npos ? p.exe_path : p.exe_path.substr(slash + 1);
    } else {
      e.exe_file = p.exe_path;
    }
    entries.push_back(std::move(e));
  }
  return entries;
}

std::vector<uint32_t> FakeProcesses::EnumProcessIds(size_t max_ids) {
  std::vector<uint32_t> ids;
  if (!psapi_available_) return ids;
  for (const auto& p : processes_) {
    if (ids.size() == max_ids) break;
    ids.push_back(p.pid);
  }
  return ids;
}

std::optional<ProcessDetails> FakeProcesses::QueryProcess(uint32_t pid) {
  const FakeProcess* p = FindProcess(pid);
  if (!p || p->cannot_open) return std::nullopt;
  return ProcessDetails{p->exe_path, p->creation_time, p->priority_class};
}

std::optional<FileTime> FakeProcesses::ProcessCreationTime(uint32_t pid) {
  const FakeProcess* p = FindProcess(pid);
  if (!p) return std::nullopt;
  return p->creation_time;
}

bool FakeProcesses::Terminate(uint32_t pid, uint32_t exit_code) {
  const FakeProcess* p = FindProcess(pid);
  if (!p || p->cannot_open || p->cannot_terminate) return false;
  processes_.erase(processes_.begin() + (p - processes_.data()));
  terminations_.push_back({pid, exit_code});
  return true;
}

}  // namespace sg::platform
