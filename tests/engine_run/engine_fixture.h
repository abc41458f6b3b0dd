#pragma once
// A scanner on a scratch machine with the built-in English texts, a view
// that records what the run showed, and helpers to load targets.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/fake/fake_platform.h"
#include "scanner/engine/scanner.h"
#include "tests/engine_support/recording_scan_view.h"

namespace sg::test {

class ProgressRecordingView : public testing::RecordingScanView {
 public:
  bool progress_filled = false;
  void FillProgress() override { progress_filled = true; }
};

class EngineTest : public ::testing::Test {
 protected:
  EngineTest() {
    FillMessageTable(scanner_.messages);
    scanner_.targets.VersionStamp = "sample 2004-06-01";
    scanner_.program_folder = "C:\\Program Files\\Spyglean\\";
  }

  // Appends a target in the next slot; categories are named "cat<number>"
  // unless a test names them.
  void AddTarget(uint8_t category, uint8_t kind, const std::string& text1, const std::string& text2,
                 const std::string& text3 = "") {
    auto& data = scanner_.targets;
    while (data.CategoryNames.size() <= category)
      data.CategoryNames.push_back("cat" + std::to_string(data.CategoryNames.size()));
    data.TargetTable[data.TargetCount++] = spyware{category, kind, 0, 2, text1, text2, text3, 0};
  }

  const std::vector<std::string>& Log() const { return scanner_.log.Entries(); }

  platform::ScratchPlatform machine_;
  ProgressRecordingView view_;
  Scanner scanner_{machine_.View(), view_};
};

}  // namespace sg::test
