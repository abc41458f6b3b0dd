#pragma once
// A scanner on a scratch machine (drive C: with C:\windows,
// C:\windows\system32 and C:\temp) with the built-in English texts and a
// view that records what the scan showed.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/spyware.h"
#include "platform/fake/fake_platform.h"
#include "scanner/engine/scanner.h"
#include "tests/engine_support/recording_scan_view.h"

namespace sg::test {

using Strings = std::vector<std::string>;

class FilesTest : public ::testing::Test {
 protected:
  FilesTest() { FillMessageTable(scanner_.messages); }

  // Categories are named "cat<number>" unless a test names them first.
  void NameCategory(uint8_t category, const std::string& name) {
    auto& names = scanner_.targets.CategoryNames;
    while (names.size() <= category) names.push_back("cat" + std::to_string(names.size()));
    names[category] = name;
  }

  // Appends a target in the next slot, its texts lowered as the loader does.
  void AddTarget(uint8_t category, uint8_t kind, const std::string& text1,
                 const std::string& text2, const std::string& text3 = "") {
    auto& data = scanner_.targets;
    while (data.CategoryNames.size() <= category)
      data.CategoryNames.push_back("cat" + std::to_string(data.CategoryNames.size()));
    data.TargetTable[data.TargetCount++] =
        spyware{category, kind, 0, 2, LowerAscii(text1), LowerAscii(text2), LowerAscii(text3), 0};
  }

  void MakeFolders(const std::vector<std::string>& paths) {
    for (const auto& path : paths) ASSERT_TRUE(files_.CreateDirectory(path)) << path;
  }
  void MakeFile(const std::string& path, const std::string& bytes = "x") {
    ASSERT_TRUE(files_.WriteFile(path, bytes)) << path;
  }

  const std::vector<std::string>& Log() const { return scanner_.log.Entries(); }

  // The found items in slot order.
  std::vector<spyware> Found() const {
    std::vector<spyware> items;
    const auto& table = scanner_.results.FoundTable();
    for (size_t i = 1; i < table.size() && table[i].inuse; ++i) items.push_back(table[i]);
    return items;
  }

  platform::ScratchPlatform machine_;
  platform::FakeFileSystem& files_ = machine_.files;
  testing::RecordingScanView view_;
  Scanner scanner_{machine_.View(), view_};
};

}  // namespace sg::test
