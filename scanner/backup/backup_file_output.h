#pragma once
// A file that appears under its final name only once it is complete: it is
// written to a temporary file in the same folder and moved over the final
// name by Commit. Destroyed uncommitted, it leaves the final name as it was.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/file_system.h"

namespace sg::backup_output {

class StagedFile {
 public:
  StagedFile(platform::FileSystem& files, std::string final_path);
  ~StagedFile();
  StagedFile(const StagedFile&) = delete;
  StagedFile& operator=(const StagedFile&) = delete;

  // Creates the temporary file; false when that fails.
  bool Create();
  bool Write(std::string_view bytes);
  // Bytes written so far.
  int64_t Position() const { return position_; }
  platform::File& Stream() { return *file_; }
  const std::string& FinalPath() const { return final_path_; }
  // Closes the file, sets its last-write time when given, and replaces the
  // final name by it; false (and the temporary file removed) on failure.
  bool Commit(const platform::FileTime* last_write = nullptr);
  // Closes and removes the temporary file.
  void Discard();

 private:
  platform::FileSystem& files_;
  std::string final_path_;
  std::string temp_path_;
  std::unique_ptr<platform::File> file_;
  int64_t position_ = 0;
};

}  // namespace sg::backup_output
