#pragma once
// A scratch drive C: with a TBackupFile on it, file helpers, and a builder
// for archives written byte by byte (damaged ones included).

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/fake/fake_platform.h"
#include "scanner/backup/backup_file.h"
#include "tests/backup/failing_file_system.h"

namespace sg::test {

// Bytes that deflate well, and bytes that do not (a fixed pseudo-random run).
std::string TextBytes(size_t size, unsigned seed = 1);
std::string NoiseBytes(size_t size, unsigned seed = 1);

// Archive bytes by hand: numbers are 32-bit little-endian.
class ArchiveBytes {
 public:
  ArchiveBytes& Int(int32_t value);
  ArchiveBytes& Text(const std::string& text);  // length, then the bytes
  ArchiveBytes& Raw(const std::string& bytes);
  ArchiveBytes& Header(const std::string& title, int32_t total, int32_t count);
  // A file record: name, date, magic, one stored block per part, end mark.
  ArchiveBytes& StoredFile(const std::string& name, int32_t date, const std::string& content);
  const std::string& Bytes() const { return bytes_; }

 private:
  std::string bytes_;
};

// zlib's own one-shot compression of a block (level 9).
std::string Zlib(const std::string& bytes);

class ArchiveTest : public ::testing::Test {
 protected:
  ArchiveTest();

  // Writes a file below C:, creating its folders.
  void Put(const std::string& path, const std::string& bytes);
  std::string Get(const std::string& path) { return files_.ReadFile(path).value_or("<missing>"); }
  bool Exists(const std::string& path) { return files_.Attributes(path).has_value(); }
  void SetLocalDate(const std::string& path, const platform::DateTime& local);
  int32_t PackedDate(const std::string& path);
  // Every file below a folder, as paths relative to it (sorted).
  std::vector<std::string> FilesBelow(const std::string& folder);

  platform::ScratchPlatform machine_;
  platform::FakeFileSystem& files_ = machine_.files;
  FailingFileSystem failing_{machine_.files};
  TBackupFile archive_{failing_, machine_.desktop};
  std::vector<int> errors_;  // codes passed to OnError
};

}  // namespace sg::test
