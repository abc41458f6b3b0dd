#pragma once
// The scanner's ignore list: found items the user does not want reported
// again, kept in IgnoreTable and in the program folder's file "ignorelst".

#include <cstddef>
#include <string>
#include <vector>

#include "common/spyware.h"
#include "platform/file_system.h"

namespace sg {

class IgnoreList {
 public:
  // Entries in slots 0, 1, 2 ... with inuse 1; the first free slot ends them.
  const SpywareTable& IgnoreTable() const { return table_; }
  std::vector<spyware> Entries() const;
  size_t EntryCount() const;

  // An entry equal in all four small numbers and all three texts (exactly).
  bool IsIgnored(const spyware& item) const;
  // The monitor's test: like IsIgnored, but the action byte is not compared.
  bool IsIgnoredAnyAction(const spyware& item) const;

  // Appends a copy unless an equal entry exists; true when appended. Throws
  // std::runtime_error when the list already holds 1024 entries.
  bool AddIgnoreEntry(const spyware& item);

  // Replaces the list by the given entries in their order (the remove
  // button keeps the unchecked rows this way).
  void KeepEntries(const std::vector<spyware>& kept);

  // Reads program_folder + name. No file: false and the list unchanged. A
  // file that cannot be read throws std::runtime_error. Otherwise the list
  // becomes what the file holds up to any damage; true only when it ended
  // with its end mark.
  bool LoadIgnoreList(platform::FileSystem& files, const std::string& program_folder,
                      const std::string& name);

  // Writes the list to the program folder's "ignorelst" and returns the
  // number of entry bytes written. The bytes go to "igntmp" first, which
  // then replaces "ignorelst" in one step, so a failure at any point leaves
  // the old file whole. An empty list deletes both files. Throws
  // std::runtime_error, before touching any file, for a list the file
  // cannot hold (see SerializeIgnoreList), and when writing fails.
  int SaveIgnoreList(platform::FileSystem& files, const std::string& program_folder);

 private:
  SpywareTable table_{};
};

}  // namespace sg
