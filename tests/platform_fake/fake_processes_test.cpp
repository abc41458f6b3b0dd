#include "platform/fake/fake_processes.h"

#include <gtest/gtest.h>

#include <vector>

namespace sg::platform {
namespace {

class FakeProcessesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    processes.Add({.pid = 4, .exe_path = "C:\\windows\\system32\\services.exe"});
    processes.Add({.pid = 108,
                   .parent_pid = 4,
                   .threads = 3,
                   .exe_path = "C:\\Program Files\\Acme\\acmebar.exe",
                   .priority_class = 0x80,
                   .creation_time = FileTime{123}});
    processes.Add({.pid = 200, .exe_path = "C:\\guarded.exe", .cannot_open = true});
    processes.Add({.pid = 300, .exe_path = "C:\\stubborn.exe", .cannot_terminate = true});
  }

  FakeProcesses processes;
};

TEST_F(FakeProcessesTest, SnapshotNamesTheFileOnNtAndThePathOn9x) {
  EXPECT_EQ(processes.Snapshot().at(1).exe_file, "acmebar.exe");
  EXPECT_EQ(processes.Snapshot().at(1).parent_process_id, 4u);
  EXPECT_EQ(processes.Snapshot().at(1).thread_count, 3u);
  processes.SetNTFamily(false);
  EXPECT_FALSE(processes.IsNTFamily());
  EXPECT_EQ(processes.Snapshot().at(1).exe_file, "C:\\Program Files\\Acme\\acmebar.exe");
}

TEST_F(FakeProcessesTest, ProcessStatusPathListsIdsAndDetailsOfProcessesItCanOpen) {
  EXPECT_EQ(processes.EnumProcessIds(), (std::vector<uint32_t>{4, 108, 200, 300}));
  EXPECT_EQ(processes.EnumProcessIds(2), (std::vector<uint32_t>{4, 108}));

  const auto details = processes.QueryProcess(108);
  ASSERT_TRUE(details.has_value());
  EXPECT_EQ(details->module_path, "C:\\Program Files\\Acme\\acmebar.exe");
  EXPECT_EQ(details->priority_class, 0x80u);
  EXPECT_EQ(details->creation_time, FileTime{123});
  EXPECT_FALSE(processes.QueryProcess(200).has_value());
  EXPECT_FALSE(processes.QueryProcess(999).has_value());

  processes.SetProcessStatusAvailable(false);
  EXPECT_TRUE(processes.EnumProcessIds().empty());
}

TEST_F(FakeProcessesTest, TerminateEndsOnlyProcessesThatAllowItAndRecordsThem) {
  EXPECT_TRUE(processes.Terminate(108, 0));
  EXPECT_FALSE(processes.Terminate(108, 0));
  EXPECT_FALSE(processes.Terminate(200, 1));
  EXPECT_FALSE(processes.Terminate(300, 2));

  EXPECT_EQ(processes.Terminations(), (std::vector<Termination>{{108, 0}}));
  EXPECT_FALSE(processes.IsRunning(108));
  EXPECT_TRUE(processes.IsRunning(300));
  EXPECT_EQ(processes.Snapshot().size(), 3u);
}

}  // namespace
}  // namespace sg::platform
