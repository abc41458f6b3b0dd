#pragma once
// A scratch machine with a scanner, its backup sets, a view that records
// the progress window and the boxes, and helpers that plant found items,
// files and keys and look inside an archive.

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "platform/fake/fake_platform.h"
#include "scanner/backup/backup_set.h"
#include "tests/engine_support/recording_scan_view.h"

namespace sg::test {

class ProgressRecordingView : public testing::RecordingScanView {
 public:
  std::vector<std::string> window_titles;  // each ShowProgressWindow
  std::vector<int> positions;              // each SetProgressWindowPosition
  int windows_closed = 0;
  std::vector<std::string> errors;  // ShowError texts
  // The abort button of the progress window is pressed at the first
  // position report.
  bool press_abort = false;

  void ShowProgressWindow(const std::string& title, int) override {
    window_titles.push_back(title);
    cancelled_ = false;
  }
  void SetProgressWindowPosition(int position) override {
    positions.push_back(position);
    if (press_abort) cancelled_ = true;
  }
  void CloseProgressWindow() override { ++windows_closed; }
  bool ProgressCancelled() override { return cancelled_; }
  void ShowError(const std::string& text) override { errors.push_back(text); }

 private:
  bool cancelled_ = false;
};

// A file inside an archive: its stored name and its bytes.
struct StoredFile {
  std::string name;
  std::string bytes;
};

class BackupSetTest : public ::testing::Test {
 protected:
  BackupSetTest();

  // A found item shown as a row of the result list.
  void AddRow(uint8_t kind, uint8_t root, const std::string& text1, const std::string& text2,
              bool checked = true, uint8_t category = 1);
  void AddFileRow(const std::string& path) { AddRow(kFile, 0, "target.exe", path); }
  void AddFolderRow(const std::string& folder) { AddRow(kFolder, 0, folder, "target"); }
  void AddKeyRow(uint8_t root, const std::string& key) { AddRow(kRegKey, root, key, ""); }
  void AddValueRow(uint8_t root, const std::string& key, const std::string& value) {
    AddRow(kRegValue, root, key, value);
  }

  // Files below C:, their folders made as needed.
  void Put(const std::string& path, const std::string& bytes);
  std::string Get(const std::string& path);
  bool Exists(const std::string& path) { return files_.Attributes(path).has_value(); }

  void SetString(platform::RegRoot root, const std::string& key, const std::string& name,
                 const std::string& text);
  // The text of a string value, "<missing>" when the key or value is not there.
  std::string GetString(platform::RegRoot root, const std::string& key, const std::string& name);

  // The stored files of an archive, in stored order.
  std::vector<StoredFile> ArchiveContents(const std::string& archive);
  // The stored registry text of a set (its last file).
  std::string StoredRegistryText(const std::string& archive);

  platform::ScratchPlatform machine_;
  platform::FakeFileSystem& files_ = machine_.files;
  platform::FakeRegistry& registry_ = machine_.registry;
  ProgressRecordingView view_;
  Scanner scanner_{machine_.View(), view_};
  BackupSets sets_{scanner_, nullptr};
  std::deque<spyware> items_;
  FoundItemRows rows_;
};

}  // namespace sg::test
