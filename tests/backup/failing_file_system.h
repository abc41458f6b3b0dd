#pragma once
// A file system that passes everything to another one, except the failures
// a test asks for: files that cannot be opened, and archive writes that
// stop after a number of bytes (a full disk).

#include <set>
#include <string>

#include "platform/file_system.h"

namespace sg::test {

class FailingFileSystem : public platform::FileSystem {
 public:
  explicit FailingFileSystem(platform::FileSystem& inner) : inner_(inner) {}

  // Open of this path (any case) fails for every mode.
  void FailOpen(const std::string& path);
  // Writes into files created from now on fail once they would take the
  // total written through this file system past the budget.
  void SetWriteBudget(uint64_t bytes) { budget_ = bytes; }

  std::vector<platform::DirEntry> Find(const std::string& p) override { return inner_.Find(p); }
  std::optional<uint32_t> Attributes(const std::string& p) override { return inner_.Attributes(p); }
  bool SetAttributes(const std::string& p, uint32_t a) override { return inner_.SetAttributes(p, a); }
  std::optional<platform::DirEntry> Stat(const std::string& p) override { return inner_.Stat(p); }
  std::unique_ptr<platform::File> Open(const std::string& path, platform::OpenMode mode) override;
  std::string FullPath(const std::string& p) override { return inner_.FullPath(p); }
  bool DeleteFile(const std::string& p) override { return inner_.DeleteFile(p); }
  bool ReplaceFile(const std::string& s, const std::string& t) override { return inner_.ReplaceFile(s, t); }
  bool CreateDirectory(const std::string& p) override { return inner_.CreateDirectory(p); }
  bool RemoveDirectory(const std::string& p) override { return inner_.RemoveDirectory(p); }
  bool DeleteTree(const std::string& p) override { return inner_.DeleteTree(p); }
  bool SetCurrentDirectory(const std::string& p) override { return inner_.SetCurrentDirectory(p); }
  std::string CreateTempFile(const std::string& f, const std::string& p) override {
    return inner_.CreateTempFile(f, p);
  }
  platform::DriveType GetDriveType(const std::string& r) override { return inner_.GetDriveType(r); }
  std::optional<uint64_t> DriveTotalSize(char l) override { return inner_.DriveTotalSize(l); }
  std::string WindowsFolder() override { return inner_.WindowsFolder(); }
  std::string SystemFolder() override { return inner_.SystemFolder(); }
  std::string TempFolder() override { return inner_.TempFolder(); }
  std::optional<platform::FileVersionInfo> VersionInfo(const std::string& p) override {
    return inner_.VersionInfo(p);
  }

 private:
  platform::FileSystem& inner_;
  std::set<std::string> fail_open_;
  uint64_t budget_ = UINT64_MAX;
  uint64_t written_ = 0;
  friend class BudgetFile;
};

}  // namespace sg::test
