#include "common/ignore_list.h"

#include <stdexcept>

#include "common/ignore_file.h"

namespace sg {

namespace {

bool SameButAction(const spyware& a, const spyware& b) {
  spyware same_action = b;
  same_action.action = a.action;
  return SameEntry(a, same_action);
}

}  // namespace

size_t IgnoreList::EntryCount() const {
  size_t count = 0;
  while (count < kIgnoreCapacity && table_[count].inuse == 1) ++count;
  return count;
}

std::vector<spyware> IgnoreList::Entries() const {
  return std::vector<spyware>(table_.begin(), table_.begin() + EntryCount());
}

bool IgnoreList::IsIgnored(const spyware& item) const {
  for (size_t i = 0, n = EntryCount(); i < n; ++i)
    if (SameEntry(table_[i], item)) return true;
  return false;
}

bool IgnoreList::IsIgnoredAnyAction(const spyware& item) const {
  for (size_t i = 0, n = EntryCount(); i < n; ++i)
    if (SameButAction(table_[i], item)) return true;
  return false;
}

bool IgnoreList::AddIgnoreEntry(const spyware& item) {
  if (IsIgnored(item)) return false;
  const size_t slot = EntryCount();
  if (slot == kIgnoreCapacity)
    throw std::runtime_error("The ignore list is full: it holds 1024 entries.");
  table_[slot] = item;
  table_[slot].inuse = 1;
  return true;
}

void IgnoreList::KeepEntries(const std::vector<spyware>& kept) {
  if (kept.size() > kIgnoreCapacity)
    throw std::runtime_error("The ignore list holds at most 1024 entries.");
  table_.fill(spyware{});
  for (size_t i = 0; i < kept.size(); ++i) {
    table_[i] = kept[i];
    table_[i].inuse = 1;
  }
}

bool IgnoreList::LoadIgnoreList(platform::FileSystem& files, const std::string& program_folder,
                                const std::string& name) {
  const std::string path = program_folder + name;
  if (!files.FileExists(path)) return false;
  const auto bytes = files.ReadFile(path, kIgnoreBufferSize);
  if (!bytes) throw std::runtime_error("Cannot read the ignore list " + path + ".");
  IgnoreParse parse = ParseIgnoreList(*bytes);
  KeepEntries(parse.entries);
  return parse.end == IgnoreListEnd::EndMark;
}

int IgnoreList::SaveIgnoreList(platform::FileSystem& files, const std::string& program_folder) {
  const std::string target = program_folder + kIgnoreFileName;
  const std::string temp = program_folder + kIgnoreTempName;
  const std::vector<spyware> entries = Entries();
  if (entries.empty()) {
    files.DeleteFile(temp);
    if (files.FileExists(target) && !files.DeleteFile(target))
      throw std::runtime_error("Cannot delete the ignore list " + target + ".");
    return 0;
  }

  const std::string bytes = SerializeIgnoreList(entries);
  if (!files.WriteFile(temp, bytes) || !files.ReplaceFile(temp, target)) {
    files.DeleteFile(temp);
    throw std::runtime_error("Cannot write the ignore list " + target + ".");
  }
  return static_cast<int>(bytes.size() - kIgnoreEndMarkSize);
}

}  // namespace sg
